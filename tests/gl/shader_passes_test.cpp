// A shader's passes on a real context: the state put back after the last
// pass (colour, masks, texture matrix, culling, coordinate generation, depth
// writes, alpha test, fog colour, lighting), nodraw shaders, and a repeated
// draw that reaches GL only with the calls issued on every pass.
#include <cmath>

#include "document/core/ticks.h"
#include "gl/stage_draw_fixture.h"
#include "renderer/gl/renderstate.h"

namespace {

CRenderState* RS() {
    return CRenderState::GetInstance();
}

bool IsIdentity(const float m[16]) {
    for (int i = 0; i < 16; ++i)
        if (m[i] != ((i % 5 == 0) ? 1.0f : 0.0f)) return false;
    return true;
}

void ExpectFog(const float expected[4], const char* when) {
    float fog[4] = {};
    glGetFloatv(GL_FOG_COLOR, fog);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(fog[i], expected[i]) << when << ", fog channel " << i;
}

// A stage that changes everything the end of the passes puts back.
CShaderStageFixed* ConfigureBusyStage(CShaderStageFixed* stage) {
    stage->m_blendSrc = GL_ONE;
    stage->m_blendDst = GL_ONE;
    stage->UpdateBlendCategory();  // additive: black fog during the pass
    stage->m_lighting = false;
    stage->m_depthMask = false;
    stage->m_alphaTest = true;
    stage->m_cull = false;
    stage->m_tcGen = 1;
    stage->m_colorMask[1] = false;
    const float scroll[6] = {1, 2, 0, 0, 0, 0};
    stage->AddTCMod(0, TCMOD_SCROLL, scroll);
    const float colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    stage->SetColor(colour);
    return stage;
}

TEST_F(StageDrawTest, LastPassPutsBackWhatTheStagesChanged) {
    const float sceneFog[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    RS()->SetFog(true);
    RS()->SetFogColor(sceneFog);
    RS()->SetLighting(true);
    CShaderStageFixed* stage = nullptr;
    CShader* shader = NewShader("busy", &stage);
    ConfigureBusyStage(stage);
    Engine_SetFixedTicks(500);
    shader->LoadResources();
    shader->BeginDraw();
    ASSERT_TRUE(shader->NextPass());
    stage->Apply();
    const float black[4] = {0, 0, 0, 0};
    ExpectFog(black, "during the pass");
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    float texture[16] = {};
    glGetFloatv(GL_TEXTURE_MATRIX, texture);
    EXPECT_FLOAT_EQ(texture[12], -0.5f) << "scroll of 1 per second at 500 ms";
    EXPECT_FLOAT_EQ(texture[13], -1.0f);
    StageTest_DrawQuad(screenQuad_t());
    ++shader->m_currentPass;
    EXPECT_FALSE(shader->NextPass());

    ExpectFog(sceneFog, "after the passes");
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLboolean depthMask = GL_FALSE, colourMask[4] = {};
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    EXPECT_TRUE(depthMask);
    for (GLboolean channel : colourMask) EXPECT_TRUE(channel);
    glGetFloatv(GL_TEXTURE_MATRIX, texture);
    EXPECT_TRUE(IsIdentity(texture));
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint cullFace = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    EXPECT_EQ(cullFace, GL_BACK);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    float colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 1.0f);
    EXPECT_FLOAT_EQ(colour[2], 1.0f);
}

TEST_F(StageDrawTest, StageWithLightingWantedNeverSwitchesItOn) {
    CShaderStageFixed* stage = nullptr;
    CShader* shader = NewShader("lit", &stage);
    ASSERT_TRUE(stage->m_lighting);
    StageTest_DrawShader(shader);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(RS()->GetState().lighting);
}

TEST_F(StageDrawTest, NodrawShaderRunsNoPassButStillPutsTheStateBack) {
    CShaderStageFixed* stage = nullptr;
    CShader* shader = NewShader("hidden", &stage);
    shader->m_noDraw = true;
    RS()->SetCull(false);
    RS()->SetAlphaTest(true);
    shader->LoadResources();
    shader->BeginDraw();
    EXPECT_FALSE(shader->NextPass());
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

// Per pass the texture matrix, the colour, the anisotropy parameter and the
// coordinate-generation switches are issued every time; through the cache
// that is the two generation switches and the colour-array switch of Apply
// plus the two generation switches of the end of the passes. Nothing else,
// and none of the extension entry points (unit selection, programs,
// buffers).
TEST_F(StageDrawTest, SecondDrawOfTheSameShaderIssuesOnlyTheEveryPassCalls) {
    CShaderStageFixed* stage = nullptr;
    CShader* shader = NewShader("repeat", &stage);
    stage->m_blendSrc = GL_SRC_ALPHA;
    stage->m_blendDst = GL_ONE_MINUS_SRC_ALPHA;
    stage->UpdateBlendCategory();
    stage->m_depthFunc = GL_LESS;
    stage->m_alphaTest = false;
    stage->SetFilter(0, GL_NEAREST, GL_LINEAR);
    stage->SetWrap(0, GL_CLAMP_TO_EDGE, GL_REPEAT);
    const float scroll[6] = {1, 0, 0, 0, 0, 0};
    stage->AddTCMod(0, TCMOD_SCROLL, scroll);
    const float wave[5] = {WAVE_SINE, 0.5f, 0.5f, 0, 1};
    stage->SetRGBGen(RGBGEN_WAVE, wave);
    RS()->SetFog(true);
    StageTest_DrawShader(shader);

    Engine_SetFixedTicks(320);  // a new time changes only what is issued anyway
    const uint64_t before = RS()->GetGLCallCount();
    CEntryPointCounter entryPoints;
    StageTest_DrawShader(shader);
    EXPECT_EQ(RS()->GetGLCallCount() - before, 5u);
    EXPECT_EQ(entryPoints.Counts().Total(), 0);
}

}  // namespace
