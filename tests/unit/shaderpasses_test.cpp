// The GL-free side of drawing a shader: which stage list the passes run
// (GLSL support and switch, empty lists, dirty GLSL stages), whether a shader
// blends, the wave function's values, and the engine clock that stages read.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "document/core/ticks.h"
#include "shader_fixture.h"

namespace {

struct passCase_t {
    bool supported, switchedOn;
    unsigned fixed, glsl;
    unsigned passes;
    bool glslChosen;
    bool glslDirtyAfter;  // GLSL stages were not loaded
};

const passCase_t PASS_CASES[] = {{true, true, 2, 0, 2, false, false},  // GLSL on, empty GLSL list
                                 {true, false, 1, 3, 1, false, true},  // switched off
                                 {false, true, 1, 3, 1, false, true},  // not supported
                                 {true, true, 1, 3, 3, true, false},   // GLSL list drawn, loaded first
                                 {true, true, 0, 0, 0, false, false},  // no stages at all
                                 {false, false, 16, 0, 16, false, true}};

TEST_F(ShaderModelTest, PassesRunTheListThatSuitsTheRenderer) {
    for (const passCase_t& c : PASS_CASES) {
        SCOPED_TRACE("supported " + std::to_string(c.supported) + ", on " + std::to_string(c.switchedOn) + ", fixed " +
                     std::to_string(c.fixed) + ", GLSL " + std::to_string(c.glsl));
        shader = std::make_unique<CShader>();
        static bool supported, switchedOn;
        supported = c.supported;
        switchedOn = c.switchedOn;
        CShader::SetGLSLQueries([] { return supported; }, [] { return switchedOn; });
        for (unsigned i = 0; i < c.fixed; ++i) Fixed();
        for (unsigned i = 0; i < c.glsl; ++i) GLSL()->AddTexture("detail.tga");
        shader->m_currentPass = 7;
        EXPECT_EQ(shader->SelectActiveStages(), c.glslChosen);
        EXPECT_EQ(shader->m_numActiveStages, c.passes);
        EXPECT_EQ(shader->m_currentPass, 0u);
        for (unsigned i = 0; i < c.passes; ++i) {
            CShaderStage* expected = c.glslChosen ? static_cast<CShaderStage*>(shader->m_glslStages[i])
                                                  : static_cast<CShaderStage*>(shader->m_fixedStages[i]);
            EXPECT_EQ(shader->m_activeStages[i], expected) << "pass " << i;
        }
        for (unsigned i = c.passes; i < SHADER_MAX_FIXED_STAGES; ++i) EXPECT_EQ(shader->m_activeStages[i], nullptr);
        EXPECT_EQ(shader->m_glslDirty, c.glslDirtyAfter);
        if (c.glsl > 0) {
            EXPECT_EQ(shader->m_glslStages[0]->m_textures[0].tex != nullptr, !c.glslDirtyAfter);
        }
    }
}

// Switching GLSL between draws takes effect at the next selection.
TEST_F(ShaderModelTest, SwitchingGLSLBetweenDrawsChangesTheNextSelection) {
    static bool on = true;
    CShader::SetGLSLQueries([] { return true; }, [] { return on; });
    Fixed();
    GLSL();
    GLSL();
    EXPECT_TRUE(shader->SelectActiveStages());
    EXPECT_EQ(shader->m_numActiveStages, 2u);
    on = false;
    EXPECT_FALSE(shader->SelectActiveStages());
    EXPECT_EQ(shader->m_numActiveStages, 1u);
    EXPECT_EQ(shader->m_activeStages[1], nullptr);
}

struct blendCase_t {
    GLenum src, dst;
    bool blends;
};

const blendCase_t BLEND_CASES[] = {{GL_ONE, GL_ZERO, false},
                                   {GL_DST_COLOR, GL_ZERO, true},
                                   {GL_ZERO, GL_SRC_COLOR, true},
                                   {GL_ONE, GL_ONE, true},
                                   {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true},
                                   {GL_ZERO, GL_ZERO, true},
                                   {GL_ONE_MINUS_DST_COLOR, GL_ZERO, true}};

// Any pair but (GL_ONE, GL_ZERO) mixes with the frame, filters whose
// destination factor is GL_ZERO included.
TEST_F(ShaderModelTest, ShaderBlendsWhenAnyStagesPairIsNotOneZero) {
    for (const blendCase_t& c : BLEND_CASES) {
        SCOPED_TRACE("blend " + std::to_string(c.src) + ", " + std::to_string(c.dst));
        shader = std::make_unique<CShader>();
        Fixed();  // opaque
        CShaderStageFixed* stage = Fixed();
        stage->m_blendSrc = c.src;
        stage->m_blendDst = c.dst;
        EXPECT_EQ(stage->Blends(), c.blends);
        shader->LoadResources();
        EXPECT_EQ(shader->m_hasBlend, c.blends);

        // Back to opaque: an unload and load recompute it.
        stage->m_blendSrc = GL_ONE;
        stage->m_blendDst = GL_ZERO;
        shader->UnloadResources();
        shader->LoadResources();
        EXPECT_FALSE(shader->m_hasBlend);
    }
}

TEST_F(ShaderModelTest, GLSLStagesCountForBlendingOnlyOnceLoaded) {
    SwitchGLSLOn();
    Fixed();
    CShaderStageGLSL* stage = GLSL();
    stage->m_blendSrc = GL_DST_COLOR;  // destination stays GL_ZERO
    shader->LoadResources();
    EXPECT_TRUE(shader->m_hasBlend);
}

struct waveCase_t {
    int form;
    float wave[4];  // base, amplitude, phase, frequency (per millisecond)
    int32_t ms;
    float expected;
};

const waveCase_t WAVE_CASES[] = {{WAVE_TRIANGLE, {0, 1, 0, 0.001f}, 500, 1.0f},  // f = 0.5
                                 {WAVE_TRIANGLE, {0, 1, 0, 0.001f}, 0, -1.0f},   // f = 0
                                 {WAVE_TRIANGLE, {0, 1, 0, 0.001f}, 250, 0.0f},
                                 {WAVE_SQUARE, {0.5f, 0.5f, 0, 0.001f}, 100, 1.0f},
                                 {WAVE_SQUARE, {0.5f, 0.5f, 0, 0.001f}, 600, 0.0f},
                                 {WAVE_SQUARE, {0.5f, 0.5f, 0, 0.001f}, 1100, 1.0f},
                                 {WAVE_SINE, {1, 2, 0, 0.001f}, 250, 3.0f},
                                 {WAVE_SINE, {1, 2, 0, 0.001f}, 750, -1.0f},
                                 {WAVE_SAWTOOTH, {0, 1, 0, 0.001f}, 1300, -0.4f},
                                 {WAVE_ISAWTOOTH, {0, 1, 0, 0.001f}, 1300, 0.4f},
                                 {WAVE_SAWTOOTH, {0, 1, 100, 0.002f}, 0, -0.6f},  // phase adds to the time
                                 {WAVE_SAWTOOTH, {0, 1, 0, 0.001f}, -250, 0.5f},  // negative time: f = 0.75
                                 {99, {2, 1, 0, 0.001f}, 300, 2.3f}};             // unknown form: v = f

TEST(StageWave, GivesBasePlusAmplitudeTimesTheFormAtTheFraction) {
    for (const waveCase_t& c : WAVE_CASES)
        EXPECT_NEAR(CShaderStage::EvaluateWave(c.ms, c.form, c.wave), c.expected, 1e-5f)
            << "form " << c.form << " at " << c.ms << " ms";
}

TEST(EngineClock, FixedTimeHoldsUntilCleared) {
    Engine_SetFixedTicks(-12345);
    EXPECT_EQ(Engine_GetTicks(), -12345);
    EXPECT_EQ(Engine_GetTicks(), -12345);
    Engine_ClearFixedTicks();
    const int32_t first = Engine_GetTicks();
    EXPECT_GE(first, 0) << "SDL's count since start-up";
    EXPECT_GE(Engine_GetTicks(), first);
}

}  // namespace
