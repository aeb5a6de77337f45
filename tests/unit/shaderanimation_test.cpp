// Whether a shader moves with time: each kind of tcMod with and without a
// speed or wave, colour waves, "$frameTime", the frame buffer copy, and
// which stage list counts (the one the renderer would draw).
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "document/shader/shaderanimation.h"
#include "document/shader/shaderstagefixed.h"
#include "document/shader/shaderstageglsl.h"
#include "shader_fixture.h"

namespace {

using ShaderAnimationTest = ShaderModelTest;

// One table row: a label printed with each failing expectation, an edit applied to a fresh second
// stage, and whether that stage, and so the shader, should count as moving.
struct stageCase_t {
    const char* name;
    std::function<void(CShaderStageFixed&)> edit;
    bool animated;
};

// Parameters as a file gives them (p0..p5).
void AddTCMod(CShaderStageFixed& stage, unsigned kind, std::initializer_list<float> given) {
    // Unlisted parameters stay zero, so a case only gives the leading values it cares about;
    // stage.AddTCMod always receives all six.
    float params[6] = {};
    int i = 0;
    for (float value : given) params[i++] = value;
    // Record 0 is the stage's single texture, so each call appends one more tcMod to the same
    // list; "a still tcMod, then a moving one" relies on that order.
    stage.AddTCMod(0, kind, params);
}

void SetWave(CShaderStageFixed& stage, float amplitude, float frequency) {
    // The layout is wave kind, base 0.5, amplitude, phase 0, frequency; the cases vary only
    // amplitude and frequency, since either being zero leaves the colour constant.
    const float params[5] = {WAVE_SINE, 0.5f, amplitude, 0.0f, frequency};
    stage.SetRGBGen(RGBGEN_WAVE, params);
}

// The cases show the rule: scroll and rotate move when any speed is non-zero, and translate, scale
// and transform are fixed offsets that never move. Turb needs both p1 (amplitude) and p3
// (frequency), and stretch needs p4 (frequency). A colour wave needs amplitude and frequency. A
// "$framebuffer" texture matches in any letter case, and "$framebackbuffer" does not count.
TEST_F(ShaderAnimationTest, FixedStageMovesOnlyWithASpeedOrAMovingWave) {
    const stageCase_t cases[] = {
        {"defaults", [](CShaderStageFixed&) {}, false},
        {"scroll in s", [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_SCROLL, {0.5f, 0}); }, true},
        {"scroll in t", [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_SCROLL, {0, -2}); }, true},
        {"scroll at rest", [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_SCROLL, {0, 0}); }, false},
        {"rotate", [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_ROTATE, {90}); }, true},
        {"rotate at rest", [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_ROTATE, {0}); }, false},
        {"translate", [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_TRANSLATE, {0.3f, 0.7f}); }, false},
        {"scale", [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_SCALE, {2, 4}); }, false},
        {"transform", [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_TRANSFORM, {256, 256, 0, 0, 128, 64}); }, false},
        {"turb", [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_TURB, {0, 0.25f, 0, 1}); }, true},
        {"turb without amplitude", [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_TURB, {0.5f, 0, 0, 1}); }, false},
        {"turb without frequency", [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_TURB, {0, 0.25f, 0.5f, 0}); }, false},
        {"stretch", [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_STRETCH, {WAVE_SINE, 1, 0.2f, 0, 0.75f}); }, true},
        {"stretch without frequency",
         [](CShaderStageFixed& s) { AddTCMod(s, TCMOD_STRETCH, {WAVE_SQUARE, 1, 0.2f, 0.3f, 0}); }, false},
        {"a still tcMod, then a moving one",
         [](CShaderStageFixed& s) {
             AddTCMod(s, TCMOD_SCALE, {2, 2});
             AddTCMod(s, TCMOD_ROTATE, {-15});
         },
         true},
        {"colour wave", [](CShaderStageFixed& s) { SetWave(s, 0.25f, 0.5f); }, true},
        {"colour wave without amplitude", [](CShaderStageFixed& s) { SetWave(s, 0, 0.5f); }, false},
        {"colour wave without frequency", [](CShaderStageFixed& s) { SetWave(s, 0.25f, 0); }, false},
        {"constant colour",
         [](CShaderStageFixed& s) {
             const float rgba[4] = {1, 0.5f, 0, 1};
             s.SetColor(rgba);
         },
         false},
        {"frame buffer copy", [](CShaderStageFixed& s) { s.SetTexture(0, "$framebuffer"); }, true},
        {"frame buffer copy, other case", [](CShaderStageFixed& s) { s.SetTexture(0, "$FrameBuffer"); }, true},
        {"back buffer target", [](CShaderStageFixed& s) { s.SetTexture(0, "$framebackbuffer"); }, false},
    };
    // Every case rebuilds the shader so edits from earlier rows cannot leak into later ones.
    for (const stageCase_t& c : cases) {
        shader = std::make_unique<CShader>();
        // The untouched first stage means the shader-level check passes only if Shader_IsAnimated
        // looks past stage 0 instead of stopping at the first still stage.
        CShaderStageFixed* still = Fixed();  // a first stage that never moves
        CShaderStageFixed* stage = Fixed();
        ASSERT_NE(stage, nullptr);
        c.edit(*stage);
        EXPECT_EQ(Stage_IsAnimated(*stage), c.animated) << c.name;
        // Confirms the edit reached only the second stage, so the shader's result comes from that
        // stage alone.
        EXPECT_FALSE(Stage_IsAnimated(*still)) << c.name;
        EXPECT_EQ(Shader_IsAnimated(shader.get()), c.animated) << c.name << " (second of two stages)";
    }
}

// GLSL stages move with an eFrameTime uniform, a moving tcMod on any texture record, or a frame
// buffer copy in any record; other constant uniforms such as screen size and eye position do not
// move.
TEST_F(ShaderAnimationTest, GLSLStageMovesWithTheFrameTimeAMovingRecordOrTheFrameCopy) {
    // With GLSL usable the GLSL list is the one that is drawn, so the still fixed stage added in
    // each case is ignored and the shader's result must equal the GLSL stage's.
    SwitchGLSLOn();
    const struct {
        const char* name;
        std::function<void(CShaderStageGLSL&)> edit;
        bool animated;
    } cases[] = {
        {"no uniform, no texture", [](CShaderStageGLSL&) {}, false},
        {"frame time", [](CShaderStageGLSL& s) { s.AddUniform("time", 1, nullptr, eConstantUniform_FrameTime); }, true},
        {"screen size and eye position",
         [](CShaderStageGLSL& s) {
             s.AddUniform("size", 2, nullptr, eConstantUniform_ScreenSize);
             s.AddUniform("eye", 3, nullptr, eConstantUniform_EyePosition);
         },
         false},
        {"a scrolling second record",
         [](CShaderStageGLSL& s) {
             const float scroll[6] = {0, 1, 0, 0, 0, 0};
             s.AddTexture("a");
             s.AddTexture("b");
             // The scroll sits on record 1, not record 0, so the check has to walk every texture
             // record.
             s.AddTCMod(1, TCMOD_SCROLL, scroll);
         },
         true},
        {"a scaled record",
         [](CShaderStageGLSL& s) {
             const float scale[6] = {2, 2, 0, 0, 0, 0};
             s.AddTexture("a");
             s.AddTCMod(0, TCMOD_SCALE, scale);
         },
         false},
        {"frame buffer copy in record 1",
         [](CShaderStageGLSL& s) {
             s.AddTexture("a");
             s.AddTexture("$framebuffer");
         },
         true},
    };
    for (const auto& c : cases) {
        shader = std::make_unique<CShader>();
        Fixed();
        CShaderStageGLSL* stage = GLSL();
        ASSERT_NE(stage, nullptr);
        c.edit(*stage);
        EXPECT_EQ(Stage_IsAnimated(*stage), c.animated) << c.name;
        EXPECT_EQ(Shader_IsAnimated(shader.get()), c.animated) << c.name;
    }
}

// Shader_IsAnimated judges only the list the renderer would draw. The GLSL list is chosen when
// GLSL is usable and the list is non-empty, and otherwise the fixed list is chosen.
TEST_F(ShaderAnimationTest, OnlyTheListTheRendererDrawsCounts) {
    CShaderStageFixed* fixed = Fixed();
    AddTCMod(*fixed, TCMOD_ROTATE, {45});
    CShaderStageGLSL* glsl = GLSL();
    // GLSL unusable: the moving fixed list is drawn.
    EXPECT_TRUE(Shader_IsAnimated(shader.get()));
    // GLSL usable: the still GLSL list is drawn instead.
    SwitchGLSLOn();
    // Same shader, same moving fixed stage, but now the still GLSL list is judged, so the answer
    // flips.
    EXPECT_FALSE(Shader_IsAnimated(shader.get()));
    glsl->AddUniform("t", 1, nullptr, eConstantUniform_FrameTime);
    EXPECT_TRUE(Shader_IsAnimated(shader.get()));
    // An empty GLSL list leaves the fixed list drawn.
    shader->RemoveGLSLStage(0u);
    // Removing the only GLSL stage empties that list, so the moving fixed list decides again even
    // though GLSL is still on.
    EXPECT_TRUE(Shader_IsAnimated(shader.get()));
}

TEST_F(ShaderAnimationTest, NoShaderAndNodrawShadersNeverMove) {
    // A null shader is handled and reported as still rather than dereferenced.
    EXPECT_FALSE(Shader_IsAnimated(nullptr));
    AddTCMod(*Fixed(), TCMOD_SCROLL, {1, 1});
    EXPECT_TRUE(Shader_IsAnimated(shader.get()));
    shader->m_noDraw = true;
    // m_noDraw wins over a stage that would scroll, because a shader that is never drawn cannot be
    // seen to move.
    EXPECT_FALSE(Shader_IsAnimated(shader.get()));
}

}  // namespace
