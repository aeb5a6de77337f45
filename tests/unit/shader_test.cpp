// Shader data model: key tables, stage defaults, shader names, stage lists
// and stage resources (texture references through the texture manager, no
// GL). Stage editing (tcMods, records, colours, uniforms) is in
// shaderstage_test.cpp.
//
// Sections: key tables; stage defaults; names and stage lists; resources.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/shader/shader.h"
#include "document/shader/shaderkeys.h"
#include "document/texture/texturemanager.h"
#include "report_capture.h"
#include "shader_fixture.h"

namespace {

// ---- Key tables -----------------------------------------------------------

TEST(ShaderKeys, WriterGetsTheFirstKeyOfAValueAndCategory) {
    // A null expected key means no row exists for that value and category. The writer returns the
    // first row matching both value and category. So 0 in the GL category gives ZERO, not the NONE
    // row with the same value, and a value with the wrong category gives null.
    struct keyCase_t {
        int value;
        int category;
        const char* expected;  // null: no key
    };
    const keyCase_t cases[] = {
        {0, eKeyCategory_GL, "ZERO"},  // before "NONE"
        {1, eKeyCategory_GL, "ONE"},
        {GL_LEQUAL, eKeyCategory_GL, "LEQUAL"},
        {GL_CLAMP_TO_EDGE, eKeyCategory_GL, "CLAMP_TO_EDGE"},
        {GL_NEAREST_MIPMAP_LINEAR, eKeyCategory_GL, "NEAREST_MIPMAP_LINEAR"},
        {GL_BLEND, eKeyCategory_GL, "BLEND"},
        {1, eKeyCategory_Bool, "TRUE"},  // before "true"
        {0, eKeyCategory_Bool, "FALSE"},
        {TCMOD_TRANSFORM, eKeyCategory_TCMod, "TCMOD_TRANSFORM"},
        {WAVE_ISAWTOOTH, eKeyCategory_Wave, "WAVE_ISAWTOOTH"},
        {RGBGEN_VERTEX, eKeyCategory_RGBGen, "RGBGEN_VERTEX"},
        {GL_LEQUAL, eKeyCategory_Bool, nullptr},  // right value, wrong category
        {7, eKeyCategory_TCMod, nullptr},
        {0x1234, eKeyCategory_GL, nullptr},
    };
    for (const keyCase_t& c : cases) {
        const char* key = ShaderKey_ValueToKey(c.value, c.category);
        if (c.expected)
            EXPECT_STREQ(key, c.expected) << c.value << "/" << c.category;
        else
            EXPECT_EQ(key, nullptr) << c.value << "/" << c.category;
    }
}

TEST(ShaderKeys, EveryRowsKeyMapsBackToItsValue) {
    int rows = 0;
    // Walks the table up to the row whose key is null. Aliases such as NONE come back from the
    // writer as another key, for example ZERO. That key must still map back to the same value.
    for (const shaderKey_t* row = g_shaderKeyTable; row->key; ++row, ++rows) {
        const shaderKey_t* found = ShaderKey_Find(row->key);
        ASSERT_NE(found, nullptr) << row->key;
        EXPECT_EQ(found->value, row->value) << row->key;
        EXPECT_EQ(found->category, row->category) << row->key;
        // The writer's key for this value names the same value again.
        const shaderKey_t* written = ShaderKey_Find(ShaderKey_ValueToKey(row->value, row->category));
        ASSERT_NE(written, nullptr) << row->key;
        EXPECT_EQ(written->value, row->value) << row->key;
    }
    // The table must hold exactly 60 keyed rows before its terminator.
    EXPECT_EQ(rows, 60);
    const shaderKey_t* none = ShaderKey_Find("NONE");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->value, 0);
    // Keys are matched exactly, and a null key finds nothing.
    EXPECT_EQ(ShaderKey_Find("leqUAL"), nullptr);  // keys are case-sensitive
    EXPECT_EQ(ShaderKey_Find(nullptr), nullptr);
}

TEST(ShaderKeys, ConstantUniformsAreListedInIdOrder) {
    const char* const keys[] = {"$screenSize", "$frameTime", "$texSize0", "$texSize1",
                                "$texSize2", "$texSize3", "$texSize4", "$texSize5",
                                "$texSize6", "$texSize7", "$objectMatrix", "$eyePosition",
                                "$lightPosition"};
    // Ids start at 1, and id n sits at table index n - 1. Entry 13 is the terminator. 0 and 14
    // fall outside, so IdToKey returns null. An unknown key gives id 0.
    int id = 1;
    for (const char* key : keys) {
        EXPECT_EQ(g_constantUniformTable[id - 1].id, id);
        EXPECT_STREQ(ConstantUniform_IdToKey(id), key);
        EXPECT_EQ(ConstantUniform_KeyToId(key), id);
        ++id;
    }
    EXPECT_EQ(g_constantUniformTable[13].key, nullptr);
    EXPECT_EQ(ConstantUniform_IdToKey(0), nullptr);
    EXPECT_EQ(ConstantUniform_IdToKey(14), nullptr);
    EXPECT_EQ(ConstantUniform_KeyToId("$texsize0"), 0);  // case-sensitive
}

// ---- Stage defaults -------------------------------------------------------

void ExpectStateDefaults(const CShaderStage& stage) {
    // Shared by the fixed and GLSL checks, since both stage kinds start from the same render
    // state.
    EXPECT_EQ(stage.m_blendSrc, GLenum(GL_ONE));
    EXPECT_EQ(stage.m_blendDst, GLenum(GL_ZERO));
    EXPECT_TRUE(stage.m_depthTest);
    EXPECT_EQ(stage.m_depthFunc, GLenum(GL_LEQUAL));
    EXPECT_TRUE(stage.m_depthMask);
    EXPECT_FALSE(stage.m_alphaTest);
    EXPECT_EQ(stage.m_alphaFunc, GLenum(GL_GEQUAL));
    EXPECT_FLOAT_EQ(stage.m_alphaRef, 0.75f);
    EXPECT_TRUE(stage.m_cull);
    EXPECT_EQ(stage.m_cullFace, GLenum(GL_BACK));
    for (bool channel : stage.m_colorMask) EXPECT_TRUE(channel);
    EXPECT_FALSE(stage.m_stencilTest);
    EXPECT_FALSE(stage.m_stencilMask);
    EXPECT_EQ(stage.m_stencilFunc, GLenum(GL_ALWAYS));
    EXPECT_EQ(stage.m_stencilRef, 0);
    EXPECT_EQ(stage.m_stencilFuncMask, 0xFFFFFFFFu);
    EXPECT_EQ(stage.m_stencilFail, GLenum(GL_KEEP));
    EXPECT_EQ(stage.m_stencilZFail, GLenum(GL_KEEP));
    EXPECT_EQ(stage.m_stencilZPass, GLenum(GL_KEEP));
    EXPECT_EQ(stage.m_blendCategory, 0);
    EXPECT_TRUE(stage.m_lighting);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(stage.m_guiImageSize[i], 0.0f);
        EXPECT_EQ(stage.m_guiBorderSize[i], 0.0f);
        EXPECT_EQ(stage.m_guiImageBorderSize[i], 0.0f);
    }
}

void ExpectFixedDefaults(const CShaderStageFixed& stage, CTexture* defaultTexture) {
    ExpectStateDefaults(stage);
    EXPECT_FALSE(stage.m_isGLSL);
    // The default name resolves at once to the manager's default texture, without a LoadResources
    // call.
    EXPECT_EQ(stage.m_textureName, "$default");
    EXPECT_EQ(stage.m_texture, defaultTexture);
    EXPECT_EQ(stage.m_wrapS, GLenum(GL_REPEAT));
    EXPECT_EQ(stage.m_wrapT, GLenum(GL_REPEAT));
    EXPECT_EQ(stage.m_minFilter, GLenum(GL_LINEAR_MIPMAP_LINEAR));
    EXPECT_EQ(stage.m_magFilter, GLenum(GL_LINEAR));
    EXPECT_EQ(stage.m_rgbGen, RGBGEN_VERTEX);
    EXPECT_FLOAT_EQ(stage.m_specular, 1.0f);
    EXPECT_EQ(stage.m_numTCMod, 0u);
    EXPECT_EQ(stage.m_tcGen, 0);
    EXPECT_FLOAT_EQ(stage.m_center[0], 0.5f);
    EXPECT_FLOAT_EQ(stage.m_center[1], 0.5f);
    EXPECT_FALSE(stage.m_normalMap);
    EXPECT_FALSE(stage.m_luminanceMap);
    for (float channel : stage.m_currentColor) EXPECT_EQ(channel, 1.0f);
}

TEST_F(ShaderModelTest, FreshFixedStageHasTheDocumentedDefaults) {
    CShaderStageFixed* stage = Fixed();
    ExpectFixedDefaults(*stage, DefaultTexture());
    // The one fresh fixed stage holds the only reference to the default texture.
    EXPECT_EQ(DefaultTexture()->GetRefCount(), 1);
    for (float value : stage->m_flareParams) EXPECT_EQ(value, 0.0f);
}

TEST_F(ShaderModelTest, FreshGLSLStageHasTheDocumentedDefaults) {
    CShaderStageGLSL* stage = GLSL();
    ExpectStateDefaults(*stage);
    EXPECT_TRUE(stage->m_isGLSL);
    EXPECT_FALSE(stage->m_hasColor);
    EXPECT_EQ(stage->m_framebufferTexture, -1);
    EXPECT_EQ(stage->m_numTextures, 0u);
    EXPECT_EQ(stage->m_numUniforms, 0u);
    EXPECT_TRUE(stage->m_programName.empty());
    EXPECT_EQ(stage->m_program, nullptr);
    for (const stageTexture_t& record : stage->m_textures) {
        EXPECT_FALSE(record.defined);
        EXPECT_EQ(record.tex, nullptr);
        EXPECT_EQ(record.minFilter, GLenum(GL_LINEAR_MIPMAP_LINEAR));
        EXPECT_EQ(record.magFilter, GLenum(GL_LINEAR));
        EXPECT_EQ(record.wrapS, GLenum(GL_REPEAT));
        EXPECT_EQ(record.wrapT, GLenum(GL_REPEAT));
        EXPECT_EQ(record.numTCMod, 0u);
    }
    for (stageUniform_t* special : stage->m_specialUniforms) EXPECT_EQ(special, nullptr);
    // A GLSL stage takes no reference when it is created.
    EXPECT_EQ(DefaultTexture()->GetRefCount(), 0);  // GLSL stages hold no texture
}

TEST_F(ShaderModelTest, ResetRestoresDefaultsWithoutTakingAnotherReference) {
    CShaderStageFixed* stage = Fixed();
    stage->m_blendDst = GL_ONE;
    stage->m_cull = false;
    stage->m_colorMask[2] = false;
    stage->m_guiBorderSize[1] = 4.0f;
    stage->m_flareParams[0] = 3.0f;
    stage->SetTexture(0, "textures/a.tga");
    stage->LoadResources("s", 0);
    // The remaining four entries are zero.
    const float scale[6] = {2, 2};
    stage->AddTCMod(0, TCMOD_SCALE, scale);
    stage->SetRGBGen(RGBGEN_LIGHTING, nullptr);
    stage->m_normalMap = true;
    CTexture* loaded = stage->m_texture;

    // Calling Reset twice must still leave one reference on the default texture, so Reset does not
    // take a new one on every call. The loaded texture must drop back to 0 references.
    EXPECT_TRUE(stage->Reset());
    EXPECT_TRUE(stage->Reset());
    ExpectFixedDefaults(*stage, DefaultTexture());
    EXPECT_EQ(DefaultTexture()->GetRefCount(), 1);
    EXPECT_EQ(loaded->GetRefCount(), 0);
    EXPECT_EQ(stage->m_flareParams[0], 3.0f);  // not part of Reset
}

// ---- Names and stage lists -----------------------------------------

TEST_F(ShaderModelTest, NamesOf511CharactersOrMoreAreReportedAndNeverOverrun) {
    struct nameCase_t {
        size_t length;
        bool reported;
        size_t stored;
    };
    // 510 passes the length check and 511 fails it. From 511 up the name is reported and cut to
    // 511 characters. An empty name is neither reported nor changed.
    const nameCase_t cases[] = {{0, false, 0},     {510, false, 510}, {511, true, 511},
                                {512, true, 511},  {2000, true, 511}};
    for (const nameCase_t& c : cases) {
        const std::string name(c.length, 'n');
        const std::string err = CaptureReports([&] { shader->SetName(name.c_str()); });
        EXPECT_EQ(HasAssertReport(err, "strlen(name)<(SHADER_MAX_NAME_LENGTH-1)",
                                  "shader/shader.cpp", "Shader name exceeds maximum length"),
                  c.reported)
            << c.length << ": " << err;
        EXPECT_EQ(std::string(shader->GetName()), std::string(c.stored, 'n')) << c.length;
    }
}

TEST_F(ShaderModelTest, SeventeenthStageIsNullAndLeavesTheListUnchanged) {
    std::vector<CShaderStage*> fixed, glsl;
    // Each list holds 16 stages. The 17th add of each kind returns null without disturbing the 16
    // already stored.
    for (int i = 0; i < 16; ++i) {
        fixed.push_back(Fixed());
        glsl.push_back(GLSL());
    }
    EXPECT_EQ(Fixed(), nullptr);
    EXPECT_EQ(GLSL(), nullptr);
    ASSERT_EQ(shader->m_numFixedStages, 16u);
    ASSERT_EQ(shader->m_numGLSLStages, 16u);
    for (unsigned i = 0; i < 16; ++i) {
        EXPECT_EQ(shader->m_fixedStages[i], fixed[i]);
        EXPECT_EQ(shader->m_glslStages[i], glsl[i]);
    }
}

TEST_F(ShaderModelTest, ResetDeletesStagesAndRestoresFlagsButKeepsTheName) {
    shader->SetName("walls");
    Fixed();
    GLSL();
    // All flags are set to the opposite of their reset values, so each one shows whether Reset
    // restores it.
    shader->m_noDraw = shader->m_nonSolid = shader->m_translucent = shader->m_hasBlend = true;
    shader->m_usesFramebuffer = true;
    shader->m_occlude = shader->m_fixedDirty = shader->m_glslDirty = false;
    shader->Reset();
    EXPECT_STREQ(shader->GetName(), "walls");
    EXPECT_EQ(shader->m_numFixedStages, 0u);
    EXPECT_EQ(shader->m_numGLSLStages, 0u);
    EXPECT_EQ(shader->m_fixedStages[0], nullptr);
    EXPECT_EQ(shader->m_glslStages[0], nullptr);
    EXPECT_FALSE(shader->m_noDraw || shader->m_nonSolid || shader->m_translucent ||
                 shader->m_hasBlend || shader->m_usesFramebuffer);
    EXPECT_TRUE(shader->m_occlude && shader->m_fixedDirty && shader->m_glslDirty);
    // Deleting the fixed stage released its hold on "$default".
    EXPECT_EQ(DefaultTexture()->GetRefCount(), 0);  // the fixed stage's reference went with it
}

TEST_F(ShaderModelTest, RemovingStagesMovesLaterStagesDown) {
    CShaderStageFixed* f[3] = {Fixed(), Fixed(), Fixed()};
    CShaderStageGLSL* g[3] = {GLSL(), GLSL(), GLSL()};
    // Removal works by index and by pointer. Later stages shift down one slot, and the freed slot
    // at the old end becomes null.
    shader->RemoveFixedStage(1u);
    shader->RemoveGLSLStage(g[0]);
    ASSERT_EQ(shader->m_numFixedStages, 2u);
    EXPECT_EQ(shader->m_fixedStages[0], f[0]);
    EXPECT_EQ(shader->m_fixedStages[1], f[2]);
    EXPECT_EQ(shader->m_fixedStages[2], nullptr);
    ASSERT_EQ(shader->m_numGLSLStages, 2u);
    EXPECT_EQ(shader->m_glslStages[0], g[1]);
    EXPECT_EQ(shader->m_glslStages[1], g[2]);
    EXPECT_EQ(shader->m_glslStages[2], nullptr);
    // After these two removals each list holds one stage.
    shader->RemoveFixedStage(f[2]);
    shader->RemoveGLSLStage(1u);
    EXPECT_EQ(shader->m_numFixedStages, 1u);
    EXPECT_EQ(shader->m_numGLSLStages, 1u);
    // The GLSL stages hold no texture.
    EXPECT_EQ(DefaultTexture()->GetRefCount(), 1);  // only f[0] holds "$default" now
}

TEST_F(ShaderModelTest, RemovingAStageThatIsNotThereIsReportedAndChangesNothing) {
    CShaderStageFixed* kept = Fixed();
    GLSL();
    CShader other;
    CShaderStageFixed* foreignFixed = other.AddFixedStage();
    CShaderStageGLSL* foreignGLSL = other.AddGLSLStage();
    struct removeCase_t {
        std::function<void()> remove;
        const char* condition;
        const char* message;
    };
    // An index past the count and a null pointer are reported with their own condition. A stage
    // that belongs to another shader is reported with condition "0" and a message.
    const removeCase_t cases[] = {
        {[&] { shader->RemoveFixedStage(1u); }, "idx<m_numFixedStages", nullptr},
        {[&] { shader->RemoveFixedStage(static_cast<CShaderStageFixed*>(nullptr)); }, "stage",
         nullptr},
        {[&] { shader->RemoveFixedStage(foreignFixed); }, "0",
         "Pointer not found in Fixed stage array"},
        {[&] { shader->RemoveGLSLStage(7u); }, "idx<m_numGLSLStages", nullptr},
        {[&] { shader->RemoveGLSLStage(static_cast<CShaderStageGLSL*>(nullptr)); }, "stage",
         nullptr},
        {[&] { shader->RemoveGLSLStage(foreignGLSL); }, "0",
         "Pointer not found in GLSL stage array"},
    };
    for (const removeCase_t& c : cases) {
        const std::string err = CaptureReports(c.remove);
        EXPECT_TRUE(HasAssertReport(err, c.condition, "shader/shader.cpp", c.message)) << err;
        // After each bad removal both lists must be as they were, with the kept stage still first.
        EXPECT_EQ(shader->m_numFixedStages, 1u);
        EXPECT_EQ(shader->m_fixedStages[0], kept);
        EXPECT_EQ(shader->m_numGLSLStages, 1u);
    }
    // The other shader's stages must not be removed either.
    EXPECT_EQ(other.m_numFixedStages, 1u);
    EXPECT_EQ(other.m_numGLSLStages, 1u);
}

// ---- Resources ------------------------------------------------------------

TEST_F(ShaderModelTest, FixedStageLoadsItsTextureByNameAndUnloadReleasesIt) {
    CShaderStageFixed* stage = Fixed();
    EXPECT_EQ(stage->GetTextureSize()[0], 64);  // the "$default" checker
    // SetTexture only stores the name; nothing is loaded until LoadResources.
    stage->SetTexture(0, "Textures/Wall.TGA");
    EXPECT_EQ(stage->m_texture, DefaultTexture());  // a new name loads nothing by itself
    // The texture is found under the lower-case name "textures/wall.tga". The stage swaps its
    // reference from the default texture to the new one.
    stage->LoadResources("walls", 0);
    CTexture* wall = textures()->Find("textures/wall.tga");
    EXPECT_EQ(stage->m_texture, wall);
    EXPECT_EQ(wall->GetRefCount(), 1);
    EXPECT_EQ(DefaultTexture()->GetRefCount(), 0);
    EXPECT_TRUE(wall->m_allowCompression);
    stage->LoadResources("walls", 0);  // loading again holds one reference still
    EXPECT_EQ(wall->GetRefCount(), 1);

    stage->UnloadResources();
    EXPECT_EQ(stage->m_texture, nullptr);
    EXPECT_EQ(wall->GetRefCount(), 0);
    // Once unloaded the stage has no texture, so its size reads 0 by 0.
    const int* size = stage->GetTextureSize();
    EXPECT_EQ(size[0], 0);
    EXPECT_EQ(size[1], 0);
    EXPECT_FALSE(stage->UsesFramebuffer());
}

TEST_F(ShaderModelTest, NormalMapStageLoadsItsTextureAsANormalMap) {
    CShaderStageFixed* stage = Fixed();
    stage->SetTexture(0, "bump.tga");
    stage->m_normalMap = true;
    // A stage flagged as a normal map loads its texture with the normal-map flag set and
    // compression turned off.
    stage->LoadResources("s", 0);
    ASSERT_NE(stage->m_texture, nullptr);
    EXPECT_TRUE(stage->m_texture->m_normalMap);
    EXPECT_FALSE(stage->m_texture->m_allowCompression);
}

TEST_F(ShaderModelTest, LoadResourcesGathersBlendingAndFramebufferUse) {
    CShaderStageFixed* opaque = Fixed();
    CShaderStageFixed* glow = Fixed();
    glow->SetTexture(0, "$framebuffer");
    glow->m_blendDst = GL_ONE;
    // Shader-wide flags are gathered from the stages: glow's blendDst of GL_ONE sets hasBlend, and
    // its "$framebuffer" texture sets usesFramebuffer.
    shader->LoadResources();
    EXPECT_TRUE(shader->m_hasBlend);
    EXPECT_TRUE(shader->m_usesFramebuffer);
    EXPECT_TRUE(glow->UsesFramebuffer());
    EXPECT_FALSE(opaque->UsesFramebuffer());
    EXPECT_FALSE(shader->m_fixedDirty);

    // The only blending stage stops blending: after an unload and a load the
    // shader no longer blends.
    glow->m_blendDst = GL_ZERO;
    glow->SetTexture(0, "plain.tga");
    shader->UnloadResources();
    EXPECT_TRUE(shader->m_fixedDirty && shader->m_glslDirty);
    // The flags are computed again on each load, not only set, so both drop back to false.
    shader->LoadResources();
    EXPECT_FALSE(shader->m_hasBlend);
    EXPECT_FALSE(shader->m_usesFramebuffer);
}

TEST_F(ShaderModelTest, WithoutGLSLTheGLSLStagesStayUnloadedAndDirty) {
    Fixed();
    CShaderStageGLSL* stage = GLSL();
    stage->AddTexture("$framebuffer");
    // The fixture's GLSL queries are null, so GLSL counts as unavailable. Only the fixed stages
    // load and glslDirty stays true. The GLSL stage's framebuffer use does not count toward the
    // shader.
    shader->LoadResources();
    EXPECT_FALSE(shader->m_fixedDirty);
    EXPECT_TRUE(shader->m_glslDirty);
    EXPECT_EQ(stage->m_textures[0].tex, nullptr);
    EXPECT_FALSE(shader->m_usesFramebuffer);
}

TEST_F(ShaderModelTest, WithGLSLTheGLSLStagesTakeTheirTextures) {
    SwitchGLSLOn();
    CShaderStageGLSL* stage = GLSL();
    stage->AddTexture("Detail.TGA");
    stage->SetTexture(2, "$framebuffer");
    // "Detail.TGA" is found under the lower-case name "detail.tga". Record 1 was never set and
    // stays free. Record 2 takes the framebuffer texture, and its index is stored in
    // m_framebufferTexture.
    stage->AddUniform("scale", 1, nullptr, eConstantUniform_None);
    shader->LoadResources();
    EXPECT_FALSE(shader->m_glslDirty);
    CTexture* detail = textures()->Find("detail.tga");
    EXPECT_EQ(stage->m_textures[0].tex, detail);
    EXPECT_EQ(stage->m_textures[1].tex, nullptr);  // free record
    EXPECT_EQ(stage->m_textures[2].tex, g_frameBufferTexture);
    EXPECT_EQ(stage->m_framebufferTexture, 2);
    EXPECT_TRUE(shader->m_usesFramebuffer);
    EXPECT_EQ(stage->m_program, nullptr);  // programs are not loaded yet
    EXPECT_EQ(stage->m_uniforms[0].location, -1);

    // Loading again without an unload keeps the references and says so.
    const std::string err = CaptureReports([&] { stage->LoadResources("s", 0); });
    EXPECT_TRUE(HasAssertReport(err, "!m_textures[i].tex", "shader/shaderstageglsl.cpp")) << err;
    EXPECT_EQ(detail->GetRefCount(), 1);
    EXPECT_EQ(stage->m_framebufferTexture, 2);

    // Unloading releases both the named texture and the framebuffer texture.
    shader->UnloadResources();
    EXPECT_EQ(stage->m_textures[0].tex, nullptr);
    EXPECT_EQ(detail->GetRefCount(), 0);
    EXPECT_EQ(g_frameBufferTexture->GetRefCount(), 0);
}

TEST_F(ShaderModelTest, DeletingStagesReleasesTheirTextures) {
    SwitchGLSLOn();
    Fixed()->SetTexture(0, "a.tga");
    GLSL()->AddTexture("b.tga");
    shader->LoadResources();
    CTexture* a = textures()->Find("a.tga");
    CTexture* b = textures()->Find("b.tga");
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(b->GetRefCount(), 1);
    // Deleting the stages releases the textures loaded for each stage kind.
    shader->DeleteAllStages();
    EXPECT_EQ(shader->m_numFixedStages, 0u);
    EXPECT_EQ(shader->m_numGLSLStages, 0u);
    EXPECT_EQ(a->GetRefCount(), 0);
    EXPECT_EQ(b->GetRefCount(), 0);
}

TEST_F(ShaderModelTest, SetColorReachesEveryStage) {
    CShaderStageFixed* fixed = Fixed();
    CShaderStageGLSL* glsl = GLSL();
    const float red[4] = {1, 0, 0, 0.5f};
    // A colour sets a fixed stage's rgbGen to TRANSLATE, with alpha in parameter 3. A GLSL stage
    // gets hasColor and the colour values.
    shader->SetColor(red);
    EXPECT_EQ(fixed->m_rgbGen, RGBGEN_TRANSLATE);
    EXPECT_FLOAT_EQ(fixed->m_rgbGenParams[3], 0.5f);
    EXPECT_TRUE(glsl->m_hasColor);
    EXPECT_FLOAT_EQ(glsl->m_color[0], 1.0f);
    // Null returns fixed stages to RGBGEN_BASE and clears hasColor on GLSL stages.
    shader->SetColor(nullptr);
    EXPECT_EQ(fixed->m_rgbGen, RGBGEN_BASE);
    EXPECT_FALSE(glsl->m_hasColor);
}

}  // namespace
