// GLSL stages on a real context: loading and releasing the program, uniforms
// matched to the program's active uniforms (each type, arrays, too few
// values), constant uniforms, and the GLSL switch at the shader level.
#include <gtest/gtest.h>

#include <memory>

#include "document/shader/shader.h"
#include "gl/glsl_fixture.h"
#include "renderer/draw/screensettings.h"
#include "renderer/program/program.h"

namespace {

// Uses every uniform so that the driver keeps them all active.
const char* const UNIFORM_FRAGMENT =
    "uniform float f;\nuniform vec3 v;\nuniform int i;\nuniform bool b;\n"
    "uniform sampler2D tex0;\nuniform vec4 colours[2];\nuniform vec2 size;\n"
    "uniform mat2 turn;\nuniform mat2 squeeze;\nuniform mat3 tilt;\n"
    "void main() {\n"
    "  vec4 c = colours[0] + colours[1] * f + vec4(v, float(i)) + texture2D(tex0, gl_TexCoord[0].xy);\n"
    "  vec2 m = turn * squeeze * size;\n"
    "  gl_FragColor = (b ? c : c * 0.5) + vec4(m, (tilt * v).xy);\n"
    "}\n";

// Each test starts with a fresh stage already naming the uniforms program, and with the screen
// size restored afterwards.
class GLSLStageTest : public GLSLTest {
protected:
    void SetUp() override {
        GLSLTest::SetUp();
        Write("glsl/pass.vert", PASS_VERTEX);
        Write("glsl/uniforms.frag", UNIFORM_FRAGMENT);
        Describe("progs/uniforms.glsl", "'glsl/pass.vert'", "'glsl/uniforms.frag'");
        m_stage = std::make_unique<CShaderStageGLSL>();
        m_stage->Reset();
        m_stage->SetProgramName("progs/uniforms.glsl");
    }
    void TearDown() override {
        m_stage.reset();
        // Puts back the sizes captured when the fixture was built, because the screen-size test
        // writes the globals directly.
        screenWidth = m_savedSize[0];
        screenHeight = m_savedSize[1];
        GLSLTest::TearDown();
    }
    // The list is copied into a vector for its contiguous data; the count passed is the number of
    // values.
    stageUniform_t* Add(const char* name, std::initializer_list<float> values, int constant = 0) {
        const std::vector<float> v(values);
        return m_stage->AddUniform(name, static_cast<unsigned>(v.size()), v.data(), constant);
    }
    // Asked of GL directly, so the stage's resolved location is checked against the driver's own.
    GLint Location(const char* name) const {
        return glGetUniformLocationARB(m_stage->m_program->GetHandle(), name);
    }

    // The screen size the renderer keeps (as its SetScreenSize stores it).
    static void SetScreen(uint32_t width, uint32_t height) {
        screenWidth = width;
        screenHeight = height;
    }

    std::unique_ptr<CShaderStageGLSL> m_stage;
    // Initialised at construction, before SetUp runs, so it holds the sizes as they were before
    // any test changed them.
    const uint32_t m_savedSize[2] = {screenWidth, screenHeight};
};

// Elements and components are what resolution must derive from the active uniform's type; intType
// marks int, bool and sampler uniforms.
struct resolveCase_t {
    const char* name;
    std::vector<float> values;
    const char* location;  // the program's name of the resolved location; null: unresolved
    unsigned elements, components;
    bool intType;
};

TEST_F(GLSLStageTest, UniformsResolveByTheTypeOfTheActiveUniform) {
    const resolveCase_t cases[] = {
        {"f", {0.25f}, "f", 1, 1, false},
        {"v", {0.1f, 0.2f, 0.3f}, "v", 1, 3, false},
        {"i", {2.75f}, "i", 1, 1, true},
        {"b", {1.0f}, "b", 1, 1, true},
        {"tex0", {0.0f}, "tex0", 1, 1, true},
        {"colours", {1, 2, 3, 4, 5, 6, 7, 8}, "colours", 2, 4, false},
        {"size", {1, 2, 3, 4, 5, 6}, "size", 1, 2, false},  // extra values are never uploaded
        {"absent", {1.0f}, nullptr, 0, 0, false},
    };
    // All uniforms are added before loading, because resolution happens during LoadResources.
    for (const resolveCase_t& c : cases)
        m_stage->AddUniform(c.name, static_cast<unsigned>(c.values.size()), c.values.data(), 0);
    m_stage->LoadResources("test", 0);
    ASSERT_NE(m_stage->m_program, nullptr);
    ASSERT_TRUE(m_stage->m_program->IsLinked()) << Log();
    for (const resolveCase_t& c : cases) {
        SCOPED_TRACE(c.name);
        // FindUniform finds a uniform by name even when it stayed unresolved.
        const stageUniform_t* u = m_stage->FindUniform(c.name);
        ASSERT_NE(u, nullptr);
        // A name with no active uniform only stays at -1; the later check for "Error" shows that
        // it logs nothing.
        if (!c.location) {
            EXPECT_EQ(u->location, -1);
            continue;
        }
        EXPECT_EQ(u->location, Location(c.location));
        EXPECT_NE(u->location, -1);
        EXPECT_EQ(u->numElements, c.elements);
        EXPECT_EQ(u->numComponents, c.components);
        EXPECT_EQ(u->intType, c.intType);
    }
    EXPECT_EQ(m_stage->FindUniform("i")->values[0].i, 2);  // truncated toward zero
    EXPECT_EQ(m_stage->FindUniform("b")->values[0].i, 1);
    EXPECT_FALSE(LogHas("Error")) << Log();
    // Loading leaves no program bound.
    EXPECT_EQ(RS()->GetState().currentProgram, 0u);
}

TEST_F(GLSLStageTest, TooFewValuesLeaveTheUniformUnresolvedWithItsMessage) {
    // colours needs 8 values (2 elements × 4) but gets 6; v needs 3 but gets 2, so neither
    // resolves.
    Add("colours", {1, 2, 3, 4, 5, 6});
    Add("v", {1, 2});
    m_stage->LoadResources("test", 0);
    EXPECT_EQ(m_stage->FindUniform("colours")->location, -1);
    EXPECT_EQ(m_stage->FindUniform("v")->location, -1);
    // The message uses the name the driver reports for the array's active uniform, colours[0].
    EXPECT_EQ(LogCount("^1Error: Cannot set uniform colours[0], not enough values defined (need 8).\n"), 1)
        << Log();
    EXPECT_EQ(LogCount("^1Error: Cannot set uniform v, not enough values defined (need 3).\n"), 1);
}

// Matrix uniforms are fed only by "$objectMatrix": with values of their
// own they stay unresolved and silent, whatever the count of values (a mat2
// has four components, the count of a vec4, but is no vector).
TEST_F(GLSLStageTest, MatrixUniformsWithValuesStayUnresolvedWithoutAMessage) {
    // turn has exactly a vec4's count and tilt exactly a mat3's nine, yet all three stay
    // unresolved.
    Add("turn", {1, 0, 0, 1});
    Add("squeeze", {1, 2, 3});
    Add("tilt", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    m_stage->LoadResources("test", 0);
    ASSERT_NE(m_stage->m_program, nullptr);
    ASSERT_TRUE(m_stage->m_program->IsLinked()) << Log();
    // Without this check, a driver that optimised turn away would make the test pass for the wrong
    // reason.
    ASSERT_NE(Location("turn"), -1) << "the driver dropped the uniform the test is about";
    for (const char* name : {"turn", "squeeze", "tilt"})
        EXPECT_EQ(m_stage->FindUniform(name)->location, -1) << name;
    EXPECT_FALSE(LogHas("Error")) << Log();
    // With nothing resolved there is nothing to upload, yet binding must raise no GL error.
    m_stage->Apply();  // binds the program and uploads every resolved uniform
    // Unbound through the render state, so its cache and GL agree before TearDown.
    RS()->UseProgram(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLSLStageTest, ScreenSizeFollowsAResize) {
    // The two zeros are replaced at load with screenWidth and screenHeight.
    stageUniform_t* size = Add("size", {0, 0}, eConstantUniform_ScreenSize);
    SetScreen(300, 200);
    m_stage->LoadResources("test", 0);
    ASSERT_NE(size->location, -1);
    EXPECT_EQ(size->values[0].f, 300.0f);
    EXPECT_EQ(size->values[1].f, 200.0f);
    SetScreen(512, 128);
    // Refreshes the constant values without loading the program again.
    m_stage->ResolveUniforms();  // as the preview does after a resize
    EXPECT_EQ(size->values[0].f, 512.0f);
    EXPECT_EQ(size->values[1].f, 128.0f);
}

TEST_F(GLSLStageTest, TextureSizesComeFromTheirRecords) {
    m_stage->AddTexture("$white");  // 8 x 8
    m_stage->AddTexture("$blue");   // 256 x 256
    // TexSize0 + 1 names texture record 1 ($blue), so the vec2 gets 256 and 256.
    stageUniform_t* second = Add("size", {}, eConstantUniform_TexSize0 + 1);
    // Record 3 does not exist, so the message is logged and the three sevens stay.
    stageUniform_t* fourth = Add("v", {7, 7, 7}, eConstantUniform_TexSize0 + 3);
    m_stage->LoadResources("test", 0);
    ASSERT_EQ(second->NumValues(), 2u);
    EXPECT_EQ(second->values[0].f, 256.0f);
    EXPECT_EQ(second->values[1].f, 256.0f);
    EXPECT_EQ(LogCount("^1Error: Constant uniform $texsize3 cannot be set, no texture bound to 3.\n"), 1)
        << Log();
    EXPECT_EQ(fourth->NumValues(), 3u);  // unchanged
    EXPECT_EQ(fourth->values[0].f, 7.0f);
}

TEST_F(GLSLStageTest, SpecialUniformsTakeOneSlotEach) {
    // There is one slot per special kind; the second eye-position uniform is refused because the
    // slot is taken.
    stageUniform_t* eye = Add("v", {5, 5, 5}, eConstantUniform_EyePosition);
    Add("size", {}, eConstantUniform_EyePosition);
    m_stage->LoadResources("test", 0);
    // The eye position's values are reset to zeros; the renderer feeds it.
    ASSERT_EQ(eye->NumValues(), 3u);
    EXPECT_EQ(eye->values[0].f, 0.0f);
    EXPECT_EQ(m_stage->m_specialUniforms[eSpecialUniform_EyePosition], eye);
    EXPECT_EQ(LogCount("Unable to set uniform size because a uniform of that type already exists.\n"),
              1)
        << Log();
}

TEST_F(GLSLStageTest, UnloadingReleasesTheProgramAndClearsTheUniforms) {
    stageUniform_t* f = Add("f", {1});
    m_stage->LoadResources("test", 0);
    CProgram* program = m_stage->m_program;
    ASSERT_NE(program, nullptr);
    // The stage holds the only reference, so releasing it at unload leaves the manager with no
    // programs.
    EXPECT_EQ(program->GetRefCount(), 1);
    EXPECT_NE(f->location, -1);
    m_stage->UnloadResources();
    EXPECT_EQ(m_stage->m_program, nullptr);
    EXPECT_EQ(f->location, -1);
    EXPECT_EQ(Programs()->GetNumPrograms(), 0u);
    // A stage without a program name loads no program and resolves nothing.
    m_stage->SetProgramName("");
    m_stage->LoadResources("test", 0);
    EXPECT_EQ(m_stage->m_program, nullptr);
    EXPECT_EQ(f->location, -1);
}

// The same queries as in the draw tests, handed to CShader for the shader-level test below.
bool GLSLSupported() { return CRenderState::GetInstance()->GetCapabilities().glsl; }
bool GLSLSwitchedOn() { return CRenderState::GetInstance()->GetUseGLSL(); }

TEST_F(GLSLStageTest, WithGLSLOffTheGLSLStagesAreNeverLoaded) {
    // All checks below are EXPECT, so the reset at the end of the test always runs.
    CShader::SetGLSLQueries(&GLSLSupported, &GLSLSwitchedOn);
    CShader shader;
    shader.Reset();
    shader.AddFixedStage();
    CShaderStageGLSL* stage = shader.AddGLSLStage();
    stage->SetProgramName("progs/uniforms.glsl");
    // Switched off after the stage is named, so the first load skips it and leaves the shader
    // marked as dirty.
    RS()->SetUseGLSL(false);
    shader.LoadResources();
    EXPECT_EQ(stage->m_program, nullptr);
    EXPECT_EQ(Programs()->GetNumPrograms(), 0u);
    EXPECT_TRUE(shader.m_glslDirty);
    // Switching back on lets a second LoadResources load the program and clear the flag.
    RS()->SetUseGLSL(true);
    shader.LoadResources();
    EXPECT_NE(stage->m_program, nullptr);
    EXPECT_FALSE(shader.m_glslDirty);
    shader.UnloadResources();
    // Unloading the shader releases the stage's program, leaving the manager with none.
    EXPECT_EQ(Programs()->GetNumPrograms(), 0u);
    CShader::SetGLSLQueries(nullptr, nullptr);
}

}  // namespace
