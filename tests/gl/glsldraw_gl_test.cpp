// GLSL stages drawing on a real context: Apply uploads each uniform type
// (read back from the program), never past a uniform's values, feeds the
// frame time from the engine clock, and the pixels a GLSL stage draws match
// values computed here; at the shader level, GLSL on with an empty GLSL list
// draws the fixed list and GLSL off never loads the GLSL stages.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/core/ticks.h"
#include "document/shader/shader.h"
#include "fixtures/imagewriter.h"
#include "gl/glsl_fixture.h"
#include "renderer/program/program.h"

namespace {

// Every uniform feeds the output, so the driver keeps each one active; a uniform the driver
// dropped would have location -1, and the read-backs would query nothing. It covers float, vector,
// int, bool, sampler, a vec4 array, a vec2 and the frame time.
const char* const UPLOAD_FRAGMENT =
    "uniform float f;\nuniform vec3 v;\nuniform int i;\nuniform bool b;\n"
    "uniform sampler2D tex0;\nuniform vec4 colours[2];\nuniform vec2 size;\nuniform float time;\n"
    "void main() {\n"
    "  vec4 c = colours[0] + colours[1] * f + vec4(v, float(i)) + texture2D(tex0, gl_TexCoord[0].xy);\n"
    "  gl_FragColor = (b ? c : c * 0.5) + vec4(size, time, 0.0);\n"
    "}\n";

// The texture times a scale plus an offset.
const char* const DRAW_FRAGMENT =
    "uniform sampler2D image;\nuniform vec4 scale;\nuniform vec4 offset;\n"
    "void main() { gl_FragColor = texture2D(image, gl_TexCoord[0].xy) * scale + offset; }\n";

// The pixel test reads at VIEW / 4 and VIEW * 3 / 4 across (16 and 48), the middles of the quad's
// two halves, and at VIEW / 2 (32) up.
constexpr int VIEW = 64;  // pixels of the square drawn into

// Handed to CShader as its GLSL queries: support comes from the detected capabilities, and the
// switch from the render state, so SetUseGLSL in a test changes what a shader sees.
bool GLSLSupported() { return CRenderState::GetInstance()->GetCapabilities().glsl; }
bool GLSLSwitchedOn() { return CRenderState::GetInstance()->GetUseGLSL(); }

// A quad over the whole viewport, texture coordinates 0 to 1, front facing.
void DrawQuad() {
    // Both matrices are set to identity, so the corners at -1 and 1 land on the edges of the
    // viewport.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(1, 0);
    glVertex3f(1, -1, 0);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 1, 0);
    glEnd();
}

class GLSLDrawTest : public GLSLTest {
protected:
    void SetUp() override {
        GLSLTest::SetUp();
        // Set through a static call, so the queries would outlive the test if TearDown did not
        // clear them.
        CShader::SetGLSLQueries(&GLSLSupported, &GLSLSwitchedOn);
        Write("glsl/pass.vert", PASS_VERTEX);
        Write("glsl/upload.frag", UPLOAD_FRAGMENT);
        Write("glsl/draw.frag", DRAW_FRAGMENT);
        Describe("progs/upload.glsl", "'glsl/pass.vert'", "'glsl/upload.frag'");
        Describe("progs/draw.glsl", "'glsl/pass.vert'", "'glsl/draw.frag'");
        m_stage = std::make_unique<CShaderStageGLSL>();
        m_stage->Reset();
    }
    void TearDown() override {
        // The stage goes first, while the program manager and the render state are still up.
        m_stage.reset();
        // Undoes any Engine_SetFixedTicks of the test, so later tests do not see a frozen clock.
        Engine_ClearFixedTicks();
        CShader::SetGLSLQueries(nullptr, nullptr);
        // The pixel test narrows the viewport to VIEW; it is widened again before the base
        // TearDown.
        glViewport(0, 0, 256, 256);
        GLSLTest::TearDown();
    }
    // The count passed is the vector's size; constant is 0 for a plain uniform, or a
    // constant-uniform kind.
    stageUniform_t* Add(const char* name, std::vector<float> values, int constant = 0) {
        return m_stage->AddUniform(name, static_cast<unsigned>(values.size()), values.data(), constant);
    }
    GLhandleARB Handle() const { return m_stage->m_program->GetHandle(); }
    std::vector<float> Floats(const char* name, int count) const {
        // Sixteen floats hold even a mat4. The -99 sentinel shows any component the driver did not
        // write; for example, Floats("size", 2) on a vec2 gets {9, 10} and then trims the trailing
        // sentinels.
        std::vector<float> out(16, -99.0f);
        glGetUniformfvARB(Handle(), glGetUniformLocationARB(Handle(), name), out.data());
        out.resize(static_cast<size_t>(count));
        return out;
    }
    // ints, bools and samplers are read back as integers; -99 stays if nothing is written.
    GLint Int(const char* name) const {
        GLint out = -99;
        glGetUniformivARB(Handle(), glGetUniformLocationARB(Handle(), name), &out);
        return out;
    }

    std::unique_ptr<CShaderStageGLSL> m_stage;
};

TEST_F(GLSLDrawTest, ApplyUploadsEveryUniformType) {
    m_stage->SetProgramName("progs/upload.glsl");
    Add("f", {0.25f});
    Add("v", {0.1f, 0.2f, 0.3f});
    // -2.75 must read back as -2: truncated toward zero, where rounding or flooring would give -3.
    Add("i", {-2.75f});
    Add("b", {1});
    Add("tex0", {3});
    // Eight values for vec4 colours[2] give two elements of four, read back element by element.
    Add("colours", {1, 2, 3, 4, 5, 6, 7, 8});
    Add("size", {9, 10, 11, 12});  // a vec2 given two elements' worth: only the first is uploaded
    m_stage->LoadResources("test", 0);
    ASSERT_TRUE(m_stage->m_program && m_stage->m_program->IsLinked()) << Log();
    m_stage->Apply();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Apply binds the program through the render state, whose cache must record the handle.
    EXPECT_EQ(RS()->GetState().currentProgram, Handle());
    EXPECT_EQ(Floats("f", 1), (std::vector<float>{0.25f}));
    EXPECT_EQ(Floats("v", 3), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(Int("i"), -2);
    EXPECT_EQ(Int("b"), 1);
    EXPECT_EQ(Int("tex0"), 3);
    EXPECT_EQ(Floats("colours[0]", 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(Floats("colours[1]", 4), (std::vector<float>{5, 6, 7, 8}));
    EXPECT_EQ(Floats("size", 2), (std::vector<float>{9, 10}));
}

TEST_F(GLSLDrawTest, ValuesEditedAfterResolutionAreNeverReadPastTheirEnd) {
    m_stage->SetProgramName("progs/upload.glsl");
    stageUniform_t* colours = Add("colours", {1, 2, 3, 4, 5, 6, 7, 8});
    m_stage->LoadResources("test", 0);
    m_stage->Apply();
    ASSERT_EQ(colours->numElements, 2u);
    // The editor shortens the list without resolving again.
    colours->values.assign(4, uniformValue_t{0.5f});
    colours->values.shrink_to_fit();
    // Four values over four components make one whole element, so only colours[0] is uploaded and
    // colours[1] keeps 5 to 8 from the first Apply.
    m_stage->Apply();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(Floats("colours[0]", 4), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Floats("colours[1]", 4), (std::vector<float>{5, 6, 7, 8}));  // left as it was
}

TEST_F(GLSLDrawTest, TheFrameTimeComesFromTheEngineClockAtEveryApply) {
    m_stage->SetProgramName("progs/upload.glsl");
    // The frame time needs no values of its own; loading fills them from the clock.
    stageUniform_t* time = Add("time", {}, eConstantUniform_FrameTime);
    // 1500 ticks become 1.5 at load, i.e. divided by 1000.
    Engine_SetFixedTicks(1500);
    m_stage->LoadResources("test", 0);
    ASSERT_EQ(time->NumValues(), 1u);
    EXPECT_FLOAT_EQ(time->values[0].f, 1.5f);
    // The stage keeps a pointer to the uniform in its special slot, which is how Apply finds it to
    // refresh.
    EXPECT_EQ(m_stage->m_specialUniforms[eSpecialUniform_FrameTime], time);
    Engine_SetFixedTicks(12345);
    // No reload: Apply reads the clock again, so 12345 ticks gives 12.345.
    m_stage->Apply();
    EXPECT_FLOAT_EQ(Floats("time", 1)[0], 12.345f);
}

TEST_F(GLSLDrawTest, PixelsDrawnByAGLSLStageMatchTheEquation) {
    // Two texels: left and right half of the quad.
    const std::vector<unsigned char> texels = {200, 100, 40, 20, 60, 240};
    pngLayout_t layout;
    layout.width = 2;
    layout.height = 1;
    const std::vector<unsigned char> png = Fixture_WritePNG(layout, texels);
    Write("tex/two.png", std::string(png.begin(), png.end()));
    m_stage->SetProgramName("progs/draw.glsl");
    m_stage->AddTexture("tex/two.png");
    // Nearest filtering with clamping gives each half exactly its own texel at the sampled points.
    m_stage->SetFilter(0, GL_NEAREST, GL_NEAREST);
    m_stage->SetWrap(0, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    const float scale[4] = {0.5f, 1.0f, 0.25f, 1.0f};
    const float offset[4] = {0.1f, 0.0f, 0.2f, 0.0f};
    // The sampler reads unit 0, where the stage's first texture record goes.
    Add("image", {0});
    Add("scale", {scale[0], scale[1], scale[2], scale[3]});
    Add("offset", {offset[0], offset[1], offset[2], offset[3]});
    m_stage->LoadResources("test", 0);
    ASSERT_TRUE(m_stage->m_program && m_stage->m_program->IsLinked()) << Log();

    glViewport(0, 0, VIEW, VIEW);
    glDrawBuffer(GL_BACK);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_stage->Apply();
    DrawQuad();
    glReadBuffer(GL_BACK);
    for (int half = 0; half < 2; ++half) {
        SCOPED_TRACE(half);
        unsigned char pixel[4] = {};
        // With the values here, the left half expects about 125.5, 100 and 61; the right half
        // expects 35.5, 60 and 111. For example, red on the left is 200 / 255 * 0.5 + 0.1 = 0.492,
        // times 255.
        glReadPixels(half ? VIEW * 3 / 4 : VIEW / 4, VIEW / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        for (int c = 0; c < 3; ++c) {
            const float texel = texels[half * 3 + c] / 255.0f;
            // Clamped at 1 because the framebuffer saturates; the tolerance of 1 covers the
            // driver's rounding to bytes.
            const float expected = std::fmin(texel * scale[c] + offset[c], 1.0f) * 255.0f;
            EXPECT_NEAR(pixel[c], expected, 1.0) << "channel " << c;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLSLDrawTest, RecordsBeyondTheTextureUnitsAreReportedAndNotBound) {
    renderCapabilities_t caps = RS()->GetCapabilities();
    // With only two units, the third record (index 2) has no unit to go to.
    caps.maxTextureUnits = 2;
    RS()->SetCapabilities(caps);
    m_stage->SetProgramName("progs/draw.glsl");
    for (int i = 0; i < 3; ++i) m_stage->AddTexture("$white");
    m_stage->LoadResources("test", 0);
    // Reported once, at load, and not again at each Apply.
    EXPECT_EQ(LogCount("Texture records 2 and later of a GLSL stage of progs/draw.glsl are not bound: "
                       "the driver offers 2 texture units.\n"),
              1)
        << Log();
    // Unit 2 is cleared first, so a non-zero binding there after Apply could only come from Apply.
    RS()->SetActiveTexture(GL_TEXTURE2_ARB);
    RS()->BindTexture(GL_TEXTURE_2D, 0);
    m_stage->Apply();
    GLint bound = -1;
    glActiveTextureARB(GL_TEXTURE2_ARB);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // Switched back past the render state, so GL agrees again with the unit the cache holds.
    glActiveTextureARB(GL_TEXTURE0_ARB);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(RS()->GetState().activeTextureIndex, 0);
}

TEST_F(GLSLDrawTest, GLSLOnWithAnEmptyGLSLListDrawsTheFixedList) {
    CShader shader;
    shader.Reset();
    shader.AddFixedStage();
    shader.AddFixedStage();
    // A program left bound here must be unbound by the fixed passes, as the checks after the loop
    // require.
    RS()->UseProgram(GLTest_CreateFlatProgram());  // a program left bound by earlier drawing
    shader.LoadResources();
    shader.BeginDraw();
    int passes = 0;
    // NextPass reads m_currentPass but never advances it; the caller does, after applying each
    // active stage.
    while (shader.NextPass()) {
        EXPECT_EQ(shader.m_activeStages[shader.m_currentPass], shader.m_fixedStages[passes]);
        shader.m_activeStages[shader.m_currentPass]->Apply();
        ++passes;
        ++shader.m_currentPass;
    }
    EXPECT_EQ(passes, 2);
    // Both the render state's cache and GL itself must report no program.
    EXPECT_EQ(RS()->GetState().currentProgram, 0u);
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
}

TEST_F(GLSLDrawTest, GLSLOffDrawsTheFixedListAndNeverLoadsTheGLSLStages) {
    CShader shader;
    shader.Reset();
    shader.AddFixedStage();
    for (int i = 0; i < 3; ++i) shader.AddGLSLStage()->SetProgramName("progs/draw.glsl");
    // Switched off after the stages are added but before loading, so loading sees GLSL as off.
    RS()->SetUseGLSL(false);
    shader.LoadResources();
    shader.BeginDraw();
    int passes = 0;
    while (shader.NextPass()) {
        EXPECT_FALSE(shader.m_activeStages[shader.m_currentPass]->m_isGLSL);
        ++passes;
        ++shader.m_currentPass;
    }
    EXPECT_EQ(passes, 1);
    // Neither a program nor a shader object was created for the three GLSL stages.
    EXPECT_EQ(Programs()->GetNumPrograms(), 0u);
    EXPECT_EQ(Programs()->GetNumShaders(), 0u);
    // The flag stays set while the GLSL stages are still unloaded; the stage tests show that a
    // load with GLSL on clears it.
    EXPECT_TRUE(shader.m_glslDirty);
    EXPECT_EQ(shader.m_glslStages[0]->m_program, nullptr);
}

}  // namespace
