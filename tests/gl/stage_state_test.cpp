// Fixed stages' render state drawn for real: blend pairs (and the fog colour
// each pass sets), alpha test at its reference, depth function and writes,
// face culling, colour mask, filter stages that multiply the frame, and a
// "$framebuffer" stage that reads the frame drawn before it, and the
// anisotropy switch reaching the texture. Expected pixels
// come from the GL equations, computed here.
#include <string>
#include <vector>

#include "document/texture/texture.h"
#include "gl/stage_draw_fixture.h"
#include "renderer/gl/renderstate.h"

namespace {

CRenderState* RS() {
    return CRenderState::GetInstance();
}
constexpr int MID = STAGE_TEST_SIZE / 2;

// A blend factor's weight for one channel (c: 0-2 colour, 3 alpha).
double Factor(GLenum factor, const double src[4], const double dst[4], int c) {
    switch (factor) {
        case GL_ZERO:
            return 0.0;
        case GL_ONE:
            return 1.0;
        case GL_SRC_COLOR:
            return src[c];
        case GL_ONE_MINUS_SRC_COLOR:
            return 1.0 - src[c];
        case GL_DST_COLOR:
            return dst[c];
        case GL_ONE_MINUS_DST_COLOR:
            return 1.0 - dst[c];
        case GL_SRC_ALPHA:
            return src[3];
        case GL_ONE_MINUS_SRC_ALPHA:
            return 1.0 - src[3];
        case GL_DST_ALPHA:
            return dst[3];
        case GL_ONE_MINUS_DST_ALPHA:
            return 1.0 - dst[3];
        default:
            ADD_FAILURE() << "factor not in the table";
            return 0.0;
    }
}

struct blendCase_t {
    GLenum src, dst;
    float fog[4];  // fog colour set for the pass (the scene's is 0.3, 0.6, 0.9, 1)
};

const blendCase_t BLEND_CASES[] = {{GL_ONE, GL_ZERO, {0.3f, 0.6f, 0.9f, 1.0f}},
                                   {GL_ONE, GL_ONE, {0, 0, 0, 0}},
                                   {GL_SRC_ALPHA, GL_ONE, {0, 0, 0, 0}},
                                   {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, {0.3f, 0.6f, 0.9f, 1.0f}},
                                   {GL_DST_COLOR, GL_SRC_COLOR, {0.5f, 0.5f, 0.5f, 0}},
                                   {GL_ZERO, GL_SRC_COLOR, {1, 1, 1, 0}},
                                   {GL_DST_COLOR, GL_ZERO, {0.3f, 0.6f, 0.9f, 1.0f}},
                                   {GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR, {0.3f, 0.6f, 0.9f, 1.0f}},
                                   {GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, {0.3f, 0.6f, 0.9f, 1.0f}}};

TEST_F(StageDrawTest, BlendPairsMixTheFrameAndSetTheFogColourOfTheirCategory) {
    for (const blendCase_t& c : BLEND_CASES) {
        SCOPED_TRACE("blend " + std::to_string(c.src) + ", " + std::to_string(c.dst));
        ClearFrame();
        // Destination: quantised as the 8-bit target stores it.
        const double dst[4] = {51 / 255.0, 102 / 255.0, 153 / 255.0, 128 / 255.0};
        const double src[4] = {0.8, 0.5, 0.25, 0.75};
        Fill(0.2f, 0.4f, 0.6f, 128 / 255.0f);
        const float sceneFog[4] = {0.3f, 0.6f, 0.9f, 1.0f};
        RS()->SetFog(true);
        RS()->SetFogColor(sceneFog);
        glFogi(GL_FOG_MODE, GL_LINEAR);  // fog factor 1 everywhere: no visible fog
        glFogf(GL_FOG_START, 10.0f);
        glFogf(GL_FOG_END, 11.0f);

        CShaderStageFixed* stage = nullptr;
        CShader* shader = NewShader("blend", &stage);
        stage->SetTexture(0, "$white");
        const float colour[4] = {0.8f, 0.5f, 0.25f, 0.75f};
        stage->SetColor(colour);
        stage->m_blendSrc = c.src;
        stage->m_blendDst = c.dst;
        stage->UpdateBlendCategory();
        shader->LoadResources();
        shader->BeginDraw();
        ASSERT_TRUE(shader->NextPass());
        stage->Apply();
        float passFog[4] = {};
        glGetFloatv(GL_FOG_COLOR, passFog);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(passFog[i], c.fog[i]) << "fog colour during the pass, " << i;
        StageTest_DrawQuad(screenQuad_t());
        ++shader->m_currentPass;
        EXPECT_FALSE(shader->NextPass());
        float afterFog[4] = {};
        glGetFloatv(GL_FOG_COLOR, afterFog);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(afterFog[i], sceneFog[i]) << "fog colour after the passes, " << i;

        rgba_t expected;
        int* channels[4] = {&expected.r, &expected.g, &expected.b, &expected.a};
        for (int i = 0; i < 4; ++i)
            *channels[i] = StageTest_Byte(Factor(c.src, src, dst, i) * src[i] + Factor(c.dst, src, dst, i) * dst[i]);
        StageTest_ExpectPixel(StageTest_ReadPixel(MID, MID), expected, 1, "blended pixel");
    }
}

// A filter stage (GL_DST_COLOR, GL_ZERO) multiplies the frame even when the
// cache already holds that pair from an earlier draw (so Apply's blend
// function request changes nothing and only the shader's blend switch
// decides).
TEST_F(StageDrawTest, FilterStageMultipliesTheFrameOnEveryDraw) {
    CShaderStageFixed* stage = nullptr;
    CShader* shader = NewShader("filter", &stage);
    stage->SetTexture(0, "$white");
    const float colour[4] = {0.5f, 0.25f, 1.0f, 1.0f};
    stage->SetColor(colour);
    stage->m_blendSrc = GL_DST_COLOR;
    stage->m_blendDst = GL_ZERO;
    stage->m_depthTest = false;
    StageTest_DrawShader(shader);  // leaves the pair in the cache
    RS()->SetBlend(false);

    Fill(0.8f, 0.6f, 0.4f, 1.0f);
    StageTest_DrawShader(shader);
    EXPECT_TRUE(shader->m_hasBlend);
    const rgba_t expected = {StageTest_Byte(204 / 255.0 * 0.5), StageTest_Byte(153 / 255.0 * 0.25),
                             StageTest_Byte(102 / 255.0), 255};
    StageTest_ExpectPixel(StageTest_ReadPixel(MID, MID), expected, 1, "frame times filter");
}

struct alphaCase_t {
    GLenum func;
    int alpha;  // of the drawn colour, in 255ths; the reference is 128/255
    bool drawn;
};

const alphaCase_t ALPHA_CASES[] = {{GL_GEQUAL, 128, true},   {GL_GEQUAL, 127, false}, {GL_GREATER, 128, false},
                                   {GL_GREATER, 129, true},  {GL_LESS, 128, false},   {GL_LESS, 127, true},
                                   {GL_LEQUAL, 128, true},   {GL_LEQUAL, 129, false}, {GL_EQUAL, 128, true},
                                   {GL_NOTEQUAL, 128, false}};

TEST_F(StageDrawTest, AlphaTestComparesWithTheReferenceAtItsEdge) {
    for (const alphaCase_t& c : ALPHA_CASES) {
        SCOPED_TRACE("alpha function " + std::to_string(c.func) + " with alpha " + std::to_string(c.alpha));
        ClearFrame();
        CShaderStageFixed* stage = nullptr;
        CShader* shader = NewShader("alpha", &stage);
        stage->SetTexture(0, "$white");
        const float colour[4] = {1.0f, 1.0f, 1.0f, c.alpha / 255.0f};
        stage->SetColor(colour);
        stage->m_alphaTest = true;
        stage->m_alphaFunc = c.func;
        stage->m_alphaRef = 128 / 255.0f;
        StageTest_DrawShader(shader);
        const rgba_t expected = c.drawn ? rgba_t{255, 255, 255, c.alpha} : rgba_t{0, 0, 0, 0};
        StageTest_ExpectPixel(StageTest_ReadPixel(MID, MID), expected, 0, "alpha-tested pixel");
    }
}

struct depthCase_t {
    bool test;
    GLenum func;
    float z;  // of the second quad; the first lies at 0
    bool drawn;
};

const depthCase_t DEPTH_CASES[] = {{true, GL_LEQUAL, 0.0f, true},    {true, GL_LESS, 0.0f, false},
                                   {true, GL_LESS, -0.5f, true},     {true, GL_GREATER, 0.5f, true},
                                   {true, GL_GREATER, -0.5f, false}, {true, GL_EQUAL, 0.0f, true},
                                   {true, GL_NEVER, -0.5f, false},   {false, GL_NEVER, 0.5f, true}};

TEST_F(StageDrawTest, DepthFunctionDecidesAgainstTheQuadBeneath) {
    for (const depthCase_t& c : DEPTH_CASES) {
        SCOPED_TRACE("depth test " + std::to_string(c.test) + ", function " + std::to_string(c.func) + ", z " +
                     std::to_string(c.z));
        ClearFrame();
        CShaderStageFixed* first = nullptr;
        CShader* under = NewShader("under", &first);
        first->SetTexture(0, "$black");
        StageTest_DrawShader(under);  // depth 0.5 everywhere

        CShaderStageFixed* stage = nullptr;
        CShader* over = NewShader("over", &stage);
        stage->SetTexture(0, "$white");
        stage->m_depthTest = c.test;
        stage->m_depthFunc = c.func;
        screenQuad_t quad;
        quad.z = c.z;
        StageTest_DrawShader(over, quad);
        const int v = c.drawn ? 255 : 0;
        StageTest_ExpectPixel(StageTest_ReadPixel(MID, MID), {v, v, v, 255}, 0, "second quad");
    }
}

// With depth writes off a nearer quad leaves the depth buffer as it was, so
// a third quad between the two still passes GL_LESS.
TEST_F(StageDrawTest, DepthMaskDecidesWhetherANearerQuadHidesTheNext) {
    for (bool mask : {true, false}) {
        ClearFrame();
        CShaderStageFixed* stage = nullptr;
        CShader* near = NewShader("near", &stage);
        stage->SetTexture(0, "$black");
        stage->m_depthMask = mask;
        screenQuad_t nearQuad;
        nearQuad.z = -0.5f;
        StageTest_DrawShader(near, nearQuad);

        CShader* middle = NewShader("middle", &stage);
        stage->SetTexture(0, "$white");
        stage->m_depthFunc = GL_LESS;
        screenQuad_t midQuad;
        midQuad.z = -0.25f;
        StageTest_DrawShader(middle, midQuad);
        const int v = mask ? 0 : 255;
        StageTest_ExpectPixel(StageTest_ReadPixel(MID, MID), {v, v, v, 255}, 0, mask ? "mask on" : "mask off");
    }
}

struct cullCase_t {
    bool cull;
    GLenum face;
    bool clockwise;  // clockwise on screen: a back face
    bool drawn;
};

const cullCase_t CULL_CASES[] = {{true, GL_BACK, false, true},
                                 {true, GL_BACK, true, false},
                                 {true, GL_FRONT, false, false},
                                 {true, GL_FRONT, true, true},
                                 {true, GL_FRONT_AND_BACK, false, false},
                                 {false, GL_FRONT, false, true},
                                 {false, GL_BACK, true, true}};

TEST_F(StageDrawTest, CullingRemovesTheChosenFaces) {
    for (const cullCase_t& c : CULL_CASES) {
        SCOPED_TRACE("cull " + std::to_string(c.cull) + ", face " + std::to_string(c.face) + ", clockwise " +
                     std::to_string(c.clockwise));
        ClearFrame();
        CShaderStageFixed* stage = nullptr;
        CShader* shader = NewShader("cull", &stage);
        stage->SetTexture(0, "$white");
        stage->m_cull = c.cull;
        stage->m_cullFace = c.face;
        screenQuad_t quad;
        quad.clockwise = c.clockwise;
        StageTest_DrawShader(shader, quad);
        const int v = c.drawn ? 255 : 0;
        StageTest_ExpectPixel(StageTest_ReadPixel(MID, MID), {v, v, v, v}, 0, "quad");
    }
}

TEST_F(StageDrawTest, ColourMaskKeepsTheMaskedChannels) {
    const bool masks[][4] = {{true, true, true, true},
                             {false, true, false, true},
                             {true, false, true, false},
                             {false, false, false, false},
                             {false, false, false, true}};
    const int background[4] = {51, 102, 153, 204};
    for (const bool* mask : masks) {
        Fill(0.2f, 0.4f, 0.6f, 0.8f);
        CShaderStageFixed* stage = nullptr;
        CShader* shader = NewShader("mask", &stage);
        stage->SetTexture(0, "$white");
        stage->m_depthTest = false;
        for (int i = 0; i < 4; ++i) stage->m_colorMask[i] = mask[i];
        StageTest_DrawShader(shader);
        int expected[4];
        for (int i = 0; i < 4; ++i) expected[i] = mask[i] ? 255 : background[i];
        StageTest_ExpectPixel(StageTest_ReadPixel(MID, MID), {expected[0], expected[1], expected[2], expected[3]}, 1,
                              "masked pixel");
    }
}

// The left half red, the right half blue; a "$framebuffer" stage shifted by
// half the width shows each half's colour on the other.
TEST_F(StageDrawTest, FramebufferStageSeesTheFrameDrawnBeforeIt) {
    FillRedLeftBlueRight();
    CShaderStageFixed* stage = nullptr;
    CShader* shader = FramebufferShader("mirror", GL_NEAREST, 0.5f, &stage);
    shader->LoadResources();
    EXPECT_TRUE(shader->m_usesFramebuffer);
    StageTest_DrawShader(shader);
    for (int x : {2, MID - 3}) StageTest_ExpectPixel(StageTest_ReadPixel(x, MID), {0, 0, 255, 255}, 0, "left half");
    for (int x : {MID + 2, STAGE_TEST_SIZE - 3})
        StageTest_ExpectPixel(StageTest_ReadPixel(x, MID), {255, 0, 0, 255}, 0, "right half");
}

// The frame copy alternates "$framebuffer" between the two render targets;
// each keeps its own wrap and filters in GL. A stage wrapping REPEAT and
// shifted by half the width swaps the halves on every draw, the rightmost
// column included (clamped, it would keep its own colour).
TEST_F(StageDrawTest, FramebufferStageWrapsOnBothRenderTargets) {
    FillRedLeftBlueRight();
    CShaderStageFixed* stage = nullptr;
    CShader* shader = FramebufferShader("swap", GL_NEAREST, 0.5f, &stage);
    stage->SetWrap(0, GL_REPEAT, GL_REPEAT);
    const rgba_t red = {255, 0, 0, 255}, blue = {0, 0, 255, 255};
    for (int draw = 1; draw <= 3; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        StageTest_DrawShader(shader);
        const bool swapped = draw % 2 == 1;
        StageTest_ExpectPixel(StageTest_ReadPixel(2, MID), swapped ? blue : red, 0, "left edge");
        StageTest_ExpectPixel(StageTest_ReadPixel(STAGE_TEST_SIZE - 1, MID), swapped ? red : blue, 0,
                              "right edge");
    }
}

// LINEAR filtering on "$framebuffer", shifted by a quarter texel (a tcMod
// translate moves the coordinates back): the first blue pixel after the
// middle takes 3/4 of its own texel and 1/4 of the last red one, on every
// draw (both render targets).
TEST_F(StageDrawTest, FramebufferStageFiltersLinearlyOnBothRenderTargets) {
    CShaderStageFixed* stage = nullptr;
    CShader* shader = FramebufferShader("blur", GL_LINEAR, 0.25f / STAGE_TEST_SIZE, &stage);
    for (int draw = 1; draw <= 3; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        FillRedLeftBlueRight();
        StageTest_DrawShader(shader);
        StageTest_ExpectPixel(StageTest_ReadPixel(MID, MID),
                              {StageTest_Byte(0.25), 0, StageTest_Byte(0.75), 255}, 1, "mixed pixel");
        StageTest_ExpectPixel(StageTest_ReadPixel(2, MID), {255, 0, 0, 255}, 0, "inside the red half");
    }
}

// The anisotropy the render state asks for reaches a stage's texture at
// the first draw after the switch changes (repeats send nothing), and a
// texture whose GL object is made again gets it at its next draw.
TEST_F(StageDrawTest, AnisotropySwitchReachesTheTextureAtTheNextDraw) {
    CRenderState* rs = CRenderState::GetInstance();
    const renderCapabilities_t& caps = rs->GetCapabilities();
    ASSERT_TRUE(caps.anisotropicFiltering) << "the test context offers no anisotropic filtering";
    const std::vector<uint8_t> pixels(2 * 2 * 4, 255);
    CTexture* texture = StageTest_MakeTexture("anisotropy.tga", 2, 2, pixels);
    CShaderStageFixed* stage = nullptr;
    CShader* shader = NewShader("anisotropy", &stage);
    stage->SetTexture(0, "anisotropy.tga");
    auto inGL = [&] {
        GLfloat value = 0.0f;
        rs->BindTexture(GL_TEXTURE_2D, texture->m_glName);
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &value);
        return value;
    };
    for (const bool on : {true, true, false, true}) {
        rs->SetUseAnisotropicFiltering(on);
        StageTest_DrawShader(shader);
        EXPECT_FLOAT_EQ(inGL(), on ? caps.maxAnisotropy : 1.0f) << (on ? "on" : "off");
    }
    // A new GL object starts at 1 whatever was sent to the old one.
    texture->Free();
    texture->SetSize(2, 2, 32);
    texture->m_data[0] = pixels;
    EXPECT_TRUE(texture->Upload());
    StageTest_DrawShader(shader);
    EXPECT_FLOAT_EQ(inGL(), caps.maxAnisotropy) << "made again";
    rs->SetUseAnisotropicFiltering(false);
}

}  // namespace
