// Stage editing without GL: tcMod parameters and centres (fixed stages and
// GLSL texture records alike), GLSL texture records, colour generation,
// blend categories and uniforms.
//
// Sections: tcMods; texture records; colour and blending; uniforms.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "report_capture.h"
#include "shader_fixture.h"

namespace {

// ---- tcMods ---------------------------------------------------------------

// The tcMod list, count and centre of either stage kind (GLSL: record 1).
struct tcModView_t {
    // These point into the live stage, so a view reads the changes made by AddTCMod and SetTCMod.
    // texIdx is what is passed to those calls: 0 for the fixed stage and 1 for the GLSL record.
    CShaderStage* stage;
    unsigned texIdx;
    const tcMod_t* mods;
    const unsigned* count;
    const float* center;
};

class TCModTest : public ShaderModelTest {
protected:
    // Each call adds one fixed and one GLSL stage to the fixture's shader. The GLSL view reads
    // record 1, not record 0, so the tests check that the record index passed is the one changed.
    std::vector<tcModView_t> BothKinds() {
        CShaderStageFixed* fixed = Fixed();
        CShaderStageGLSL* glsl = GLSL();
        stageTexture_t& record = glsl->m_textures[1];
        return {{fixed, 0, fixed->m_tcMods, &fixed->m_numTCMod, fixed->m_center},
                {glsl, 1, record.tcMods, &record.numTCMod, record.center}};
    }
};

// Time-based values are stored per millisecond: scroll {1, 0.5} becomes {-0.001, -0.0005}
// (negated, divided by 1000) and rotate 90 becomes -0.09. Translate is negated, scale is kept, and
// turb divides its last two values by 1000 (300 -> 0.3). For stretch, the first given value
// selects the wave form, expected to be WAVE_SAWTOOTH for 3.9, and its phase and frequency are
// divided by 1000.
TEST_F(TCModTest, ParametersAreDerivedByKind) {
    struct deriveCase_t {
        unsigned kind;
        float given[6];
        float derived[4];
        int wave;  // checked for TCMOD_STRETCH only
    };
    const deriveCase_t cases[] = {
        {TCMOD_SCROLL, {1, 0.5f}, {-0.001f, -0.0005f, 0, 0}, 0},
        {TCMOD_ROTATE, {90}, {-0.09f, 0, 0, 0}, 0},
        {TCMOD_TRANSLATE, {0.25f, -2}, {-0.25f, 2, 0, 0}, 0},
        {TCMOD_SCALE, {2, 4}, {2, 4, 0, 0}, 0},
        {TCMOD_TURB, {0.1f, 0.2f, 300, 2000}, {0.1f, 0.2f, 0.3f, 2}, 0},
        {TCMOD_STRETCH, {3.9f, 1, 0.5f, 250, 1000}, {1, 0.5f, 0.25f, 1}, WAVE_SAWTOOTH},
        {TCMOD_TRANSFORM, {256, 256, 0, 0, 128, 64}, {0, 0.75f, 0.5f, 0.25f}, 0},
        {TCMOD_TRANSFORM, {512, 256, 128, 32, 256, 128}, {0.25f, 0.375f, 0.5f, 0.5f}, 0},
    };
    for (const tcModView_t& view : BothKinds()) {
        for (const deriveCase_t& c : cases) {
            const float marker[6] = {};
            // A zero scroll is added only while the list is empty, so that SetTCMod has an entry 0
            // to replace; every later case replaces that same entry.
            if (*view.count == 0) view.stage->AddTCMod(view.texIdx, TCMOD_SCROLL, marker);
            view.stage->SetTCMod(view.texIdx, 0, c.kind, c.given);
            const tcMod_t& mod = view.mods[0];
            EXPECT_EQ(mod.kind, static_cast<int>(c.kind));
            for (int i = 0; i < 4; ++i)
                EXPECT_FLOAT_EQ(mod.params[i], c.derived[i]) << "kind " << c.kind << " p" << i;
            // All six given values are kept in raw exactly as passed, even those the kind does not
            // use.
            for (int i = 0; i < 6; ++i) EXPECT_EQ(mod.raw[i], c.given[i]);
            if (c.kind == TCMOD_STRETCH) {
                EXPECT_EQ(mod.wave, c.wave);
            }
        }
    }
}

// The centre is 0.5 divided by the product of all scales on each axis; the rotate does not change
// it. Scale {2, 4} gives 0.25 and 0.125, replacing it with {1, 1} gives 0.5 and 0.5, and two more
// {2, 4} scales give 0.5/4 = 0.125 and 0.5/16 = 0.03125.
TEST_F(TCModTest, ScalesMoveTheCentreAndReplacingThemMovesItBack) {
    const float scale[6] = {2, 4};
    const float rotate[6] = {45};
    const float unit[6] = {1, 1};
    for (const tcModView_t& view : BothKinds()) {
        view.stage->AddTCMod(view.texIdx, TCMOD_SCALE, scale);
        view.stage->AddTCMod(view.texIdx, TCMOD_ROTATE, rotate);
        EXPECT_FLOAT_EQ(view.center[0], 0.25f);
        EXPECT_FLOAT_EQ(view.center[1], 0.125f);
        view.stage->SetTCMod(view.texIdx, 0, TCMOD_SCALE, unit);
        EXPECT_FLOAT_EQ(view.center[0], 0.5f);
        EXPECT_FLOAT_EQ(view.center[1], 0.5f);
        view.stage->AddTCMod(view.texIdx, TCMOD_SCALE, scale);  // a second scale counts too
        view.stage->AddTCMod(view.texIdx, TCMOD_SCALE, scale);
        EXPECT_FLOAT_EQ(view.center[0], 0.125f);
        EXPECT_FLOAT_EQ(view.center[1], 0.03125f);
    }
}

// A scale of 0 is kept as given; the centre (and so a following rotate's
// matrix) stays finite, and the scale that is not 0 still moves its axis.
TEST_F(TCModTest, AScaleOfZeroKeepsItsValueAndAFiniteCentre) {
    const float scale[6] = {0, 4};
    const float rotate[6] = {45};
    for (const tcModView_t& view : BothKinds()) {
        view.stage->AddTCMod(view.texIdx, TCMOD_SCALE, scale);
        view.stage->AddTCMod(view.texIdx, TCMOD_ROTATE, rotate);
        EXPECT_EQ(view.mods[0].raw[0], 0.0f);
        EXPECT_EQ(view.mods[0].params[0], 0.0f);
        EXPECT_TRUE(std::isfinite(view.center[0])) << view.center[0];
        // For the zero axis the centre is computed as if the scale were TCMOD_MIN_SCALE, while raw
        // and params keep the 0.
        EXPECT_FLOAT_EQ(view.center[0] * TCMOD_MIN_SCALE, 0.5f);
        EXPECT_FLOAT_EQ(view.center[1], 0.125f);
    }
}

// The list holds four entries. mods[3] still holds raw 3, so the fifth call (value 4) did not
// overwrite the last entry.
TEST_F(TCModTest, AFifthTCModIsIgnored) {
    for (const tcModView_t& view : BothKinds()) {
        for (int i = 0; i < 5; ++i) {
            const float params[6] = {static_cast<float>(i)};
            view.stage->AddTCMod(view.texIdx, TCMOD_ROTATE, params);
        }
        ASSERT_EQ(*view.count, 4u);
        EXPECT_EQ(view.mods[3].raw[0], 3.0f);
    }
}

TEST_F(TCModTest, ReplacingATCModBeyondTheListIsReported) {
    const float params[6] = {1, 1};
    struct setCase_t {
        CShaderStage* stage;
        const char* condition;
        const char* file;
    };
    CShaderStageGLSL* glsl = GLSL();
    const setCase_t cases[] = {
        {Fixed(), "modIdx<m_numTCMod", "shader/shaderstagefixed.cpp"},
        {glsl, "modIdx<m_textures[texIdx].numTCMod", "shader/shaderstageglsl.cpp"},
    };
    // Each stage gets one entry, then index 1 is replaced. Each kind reports the assert from its
    // own source file, and the GLSL record 0 keeps its single scroll.
    for (const setCase_t& c : cases) {
        c.stage->AddTCMod(0, TCMOD_SCROLL, params);
        const std::string err =
            CaptureReports([&] { c.stage->SetTCMod(0, 1, TCMOD_SCALE, params); });
        EXPECT_TRUE(HasAssertReport(err, c.condition, c.file)) << err;
    }
    EXPECT_EQ(glsl->m_textures[0].numTCMod, 1u);
    EXPECT_EQ(glsl->m_textures[0].tcMods[0].kind, TCMOD_SCROLL);
}

// ---- Texture records ------------------------------------------------------

TEST_F(ShaderModelTest, SetTextureBeyondTheCountLeavesTheRecordsBetweenFree) {
    // Setting record 5 raises the count to 6 and leaves records 2 to 4 undefined.
    CShaderStageGLSL* stage = GLSL();
    stage->AddTexture("a");
    stage->AddTexture("b");
    stage->SetTexture(5, "f");
    EXPECT_EQ(stage->m_numTextures, 6u);
    for (unsigned i = 2; i <= 4; ++i) EXPECT_FALSE(stage->m_textures[i].defined) << i;
    EXPECT_TRUE(stage->m_textures[5].defined);
    EXPECT_EQ(stage->m_textures[5].name, "f");
    stage->SetTexture(1, "b2");  // renaming inside the count keeps the count
    EXPECT_EQ(stage->m_numTextures, 6u);
    EXPECT_EQ(stage->m_textures[1].name, "b2");
}

TEST_F(ShaderModelTest, RemovingTheFirstTextureKeepsTheOthersWithTheirSettings) {
    // GLSL is switched on so that LoadResources takes references on this stage's textures, which
    // the reference counts below check.
    SwitchGLSLOn();
    CShaderStageGLSL* stage = GLSL();
    const char* names[3] = {"a.tga", "b.tga", "c.tga"};
    const GLenum wraps[3] = {GL_CLAMP, GL_CLAMP_TO_EDGE, GL_REPEAT};
    // Record i gets i + 1 scrolls of value i + 1. After removing record 0, record i should
    // therefore hold i + 2 scrolls of value i + 2.
    for (unsigned i = 0; i < 3; ++i) {
        stage->AddTexture(names[i]);
        stage->SetWrap(i, wraps[i], GL_CLAMP);
        stage->SetFilter(i, GL_NEAREST, GL_NEAREST);
        const float scroll[6] = {static_cast<float>(i + 1)};
        for (unsigned n = 0; n <= i; ++n) stage->AddTCMod(i, TCMOD_SCROLL, scroll);
    }
    // Only record 2 gets a linear min filter, so it can be traced to index 1 after the shift.
    stage->SetFilter(2, GL_LINEAR, GL_NEAREST);
    shader->LoadResources();
    CTexture* a = textures()->Find("a.tga");
    CTexture* c = textures()->Find("c.tga");

    // The remaining records move down one place with their wrap, filter, tcMods and loaded texture
    // pointer. The last record is left undefined with no texture, and a.tga loses its only
    // reference.
    stage->RemoveTexture(0);
    ASSERT_EQ(stage->m_numTextures, 2u);
    for (unsigned i = 0; i < 2; ++i) {
        const stageTexture_t& record = stage->m_textures[i];
        EXPECT_TRUE(record.defined);
        EXPECT_EQ(record.name, names[i + 1]);
        EXPECT_EQ(record.wrapS, wraps[i + 1]);
        EXPECT_EQ(record.numTCMod, i + 2);
        EXPECT_EQ(record.tcMods[0].raw[0], static_cast<float>(i + 2));
    }
    EXPECT_EQ(stage->m_textures[1].minFilter, GLenum(GL_LINEAR));
    EXPECT_EQ(stage->m_textures[1].tex, c);
    EXPECT_FALSE(stage->m_textures[15].defined);
    EXPECT_EQ(stage->m_textures[15].tex, nullptr);
    EXPECT_EQ(a->GetRefCount(), 0);
    EXPECT_EQ(c->GetRefCount(), 1);
}

TEST_F(ShaderModelTest, RemovingFromAFullListFreesTheLastRecord) {
    CShaderStageGLSL* stage = GLSL();
    for (unsigned i = 0; i < STAGE_MAX_TEXTURES; ++i)
        stage->AddTexture(("t" + std::to_string(i)).c_str());
    // Records 4 to 15 move to 3 to 14, and record 15 is freed for the next AddTexture.
    stage->RemoveTexture(3);
    EXPECT_EQ(stage->m_numTextures, 15u);
    EXPECT_EQ(stage->m_textures[3].name, "t4");
    EXPECT_EQ(stage->m_textures[14].name, "t15");
    EXPECT_FALSE(stage->m_textures[15].defined);
    stage->AddTexture("again");  // the freed record is taken again
    EXPECT_EQ(stage->m_numTextures, 16u);
    EXPECT_TRUE(stage->m_textures[15].defined);
    EXPECT_EQ(stage->m_textures[15].name, "again");
}

TEST_F(ShaderModelTest, TextureRecordIndicesOutOfRangeAreReported) {
    CShaderStageGLSL* stage = GLSL();
    stage->AddTexture("a");
    // With one texture, index 1 is out of range: the report names both bounds and the count stays
    // 1.
    std::string err = CaptureReports([&] { stage->RemoveTexture(1); });
    EXPECT_TRUE(HasAssertReport(err, "id<STAGE_MAX_TEXTURES && id<m_numTextures",
                                "shader/shaderstageglsl.cpp"))
        << err;
    EXPECT_EQ(stage->m_numTextures, 1u);

    // The list is filled to the 16-record limit, so the next AddTexture is reported and not added.
    for (unsigned i = 1; i < STAGE_MAX_TEXTURES; ++i) stage->AddTexture("x");
    err = CaptureReports([&] { stage->AddTexture("17th"); });
    EXPECT_TRUE(HasAssertReport(err, "m_numTextures<STAGE_MAX_TEXTURES",
                                "shader/shaderstageglsl.cpp"))
        << err;
    EXPECT_EQ(stage->m_numTextures, 16u);

    // Record operations with an index beyond the 16 records change nothing.
    const float params[6] = {};
    err = CaptureReports([&] {
        stage->SetTexture(16, "far");
        stage->SetWrap(16, GL_CLAMP, GL_CLAMP);
        stage->SetFilter(16, GL_NEAREST, GL_NEAREST);
        stage->AddTCMod(16, TCMOD_SCROLL, params);
    });
    EXPECT_TRUE(HasAssertReport(err, "texIdx<STAGE_MAX_TEXTURES", "shader/shaderstageglsl.cpp"));
    EXPECT_EQ(stage->m_numTextures, 16u);
}

// ---- Colour and blending --------------------------------------------------

TEST_F(ShaderModelTest, BlendCategoryFollowsTheBlendPair) {
    struct blendCase_t {
        GLenum src, dst;
        int category;
    };
    // The categories the test expects: (ZERO, SRC_COLOR) 3, (DST_COLOR, SRC_COLOR) 2, any pair
    // with destination ONE 1, and everything else here 0.
    const blendCase_t cases[] = {
        {GL_ZERO, GL_SRC_COLOR, 3},           {GL_DST_COLOR, GL_SRC_COLOR, 2},
        {GL_ONE, GL_ONE, 1},                  {GL_SRC_ALPHA, GL_ONE, 1},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, 0}, {GL_ONE, GL_ZERO, 0},
    };
    CShaderStageFixed* stage = Fixed();
    for (const blendCase_t& c : cases) {
        stage->m_blendSrc = c.src;
        stage->m_blendDst = c.dst;
        // Assigning the blend fields does not recompute the category; UpdateBlendCategory has to
        // be called after them.
        stage->UpdateBlendCategory();
        EXPECT_EQ(stage->m_blendCategory, c.category) << c.src << ", " << c.dst;
    }
}

TEST_F(ShaderModelTest, ColourGenerationKeepsRawValuesAndDerivesByKind) {
    struct rgbGenCase_t {
        int kind;
        float given[5];
        float params[4];  // expected m_rgbGenParams
        int wave;         // expected m_rgbGenWave
    };
    // For a wave, the first value selects the form (WAVE_SQUARE for 2.7); base and amplitude are
    // kept, and phase and frequency are divided by 1000 (100 -> 0.1, 2000 -> 2). Translate copies
    // its four values.
    const rgbGenCase_t cases[] = {
        {RGBGEN_WAVE, {2.7f, 0.5f, 0.25f, 100, 2000}, {0.5f, 0.25f, 0.1f, 2}, WAVE_SQUARE},
        {RGBGEN_TRANSLATE, {0.1f, 0.2f, 0.3f, 0.4f}, {0.1f, 0.2f, 0.3f, 0.4f}, WAVE_SQUARE},
        // Other kinds keep the raw values only; the derived ones stay as they were.
        {RGBGEN_LIGHTING, {9, 8, 7, 6}, {0.1f, 0.2f, 0.3f, 0.4f}, WAVE_SQUARE},
    };
    CShaderStageFixed* stage = Fixed();
    for (const rgbGenCase_t& c : cases) {
        stage->SetRGBGen(c.kind, c.given);
        EXPECT_EQ(stage->m_rgbGen, c.kind);
        EXPECT_EQ(stage->m_rgbGenWave, c.wave);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(stage->m_rgbGenRaw[i], c.given[i]) << c.kind;
            EXPECT_FLOAT_EQ(stage->m_rgbGenParams[i], c.params[i]) << c.kind << " " << i;
        }
    }
    // With no values given, the raw values are set to 0.
    stage->SetRGBGen(RGBGEN_VERTEX, nullptr);
    EXPECT_EQ(stage->m_rgbGen, RGBGEN_VERTEX);
    EXPECT_EQ(stage->m_rgbGenRaw[0], 0.0f);

    const float colour[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    // SetColor stores the colour as a translate rgbGen in both raw and params; SetColor(nullptr)
    // falls back to RGBGEN_BASE.
    stage->SetColor(colour);
    EXPECT_EQ(stage->m_rgbGen, RGBGEN_TRANSLATE);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(stage->m_rgbGenRaw[i], colour[i]);
        EXPECT_EQ(stage->m_rgbGenParams[i], colour[i]);
    }
    stage->SetColor(nullptr);
    EXPECT_EQ(stage->m_rgbGen, RGBGEN_BASE);
}

// ---- Uniforms -------------------------------------------------------------

TEST_F(ShaderModelTest, UniformsAreAddedOnceAndFoundByExactName) {
    CShaderStageGLSL* stage = GLSL();
    const float values[3] = {1, 2, 3};
    // Three float values give three one-component elements with location -1. The values are copied
    // into the record.
    stageUniform_t* tint = stage->AddUniform("tint", 3, values, eConstantUniform_None);
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->name, "tint");
    ASSERT_EQ(tint->NumValues(), 3u);
    EXPECT_EQ(tint->values[2].f, 3.0f);
    EXPECT_EQ(tint->location, -1);
    EXPECT_EQ(tint->numElements, 3u);
    EXPECT_EQ(tint->numComponents, 1u);
    EXPECT_FALSE(tint->intType);

    const float other[1] = {9};
    // A second AddUniform with the same name returns the existing record and leaves its values and
    // constant as first defined.
    EXPECT_EQ(stage->AddUniform("tint", 1, other, eConstantUniform_FrameTime), tint);
    EXPECT_EQ(tint->NumValues(), 3u);  // the first definition stays
    EXPECT_EQ(tint->constant, eConstantUniform_None);

    // Null values give a zero-filled record of the given size, and a size of 0 is accepted for a
    // constant uniform.
    stageUniform_t* zeros = stage->AddUniform("zeros", 2, nullptr, eConstantUniform_None);
    ASSERT_EQ(zeros->NumValues(), 2u);
    EXPECT_EQ(zeros->values[1].f, 0.0f);
    stageUniform_t* time = stage->AddUniform("time", 0, nullptr, eConstantUniform_FrameTime);
    EXPECT_EQ(time->NumValues(), 0u);
    EXPECT_EQ(time->constant, eConstantUniform_FrameTime);

    EXPECT_EQ(stage->m_numUniforms, 3u);
    EXPECT_EQ(stage->FindUniform("zeros"), zeros);
    // Uniform lookup is case-sensitive, unlike shader names.
    EXPECT_EQ(stage->FindUniform("Tint"), nullptr);
    EXPECT_EQ(stage->FindUniform("missing"), nullptr);
}

TEST_F(ShaderModelTest, SeventeenthUniformIsReportedAndNotAdded) {
    CShaderStageGLSL* stage = GLSL();
    for (unsigned i = 0; i < STAGE_MAX_UNIFORMS; ++i)
        ASSERT_NE(stage->AddUniform(("u" + std::to_string(i)).c_str(), 1, nullptr, 0), nullptr);
    stageUniform_t* added = nullptr;
    const std::string err =
        CaptureReports([&] { added = stage->AddUniform("u16", 1, nullptr, 0); });
    EXPECT_EQ(added, nullptr);
    EXPECT_TRUE(HasAssertReport(err, "(m_numUniforms<STAGE_MAX_UNIFORMS)",
                                "shader/shaderstageglsl.cpp"))
        << err;
    EXPECT_EQ(stage->m_numUniforms, 16u);
    EXPECT_EQ(stage->AddUniform("u3", 1, nullptr, 0), &stage->m_uniforms[3]);  // existing: no report

    stage->ClearUniforms();
    EXPECT_EQ(stage->m_numUniforms, 0u);
    EXPECT_EQ(stage->FindUniform("u3"), nullptr);
    EXPECT_TRUE(stage->m_uniforms[3].values.empty());
}

}  // namespace
