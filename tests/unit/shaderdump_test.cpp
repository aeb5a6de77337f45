// JSON dump of shaders: string escaping, exact and locale-free floats, the
// indented layout, every field of both stage kinds under its name, member
// order, values JSON cannot hold, and the manager's list order.
//
// Sections: JSON text; shader fields; manager dump.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "document/core/jsonwriter.h"
#include "document/materials/shaderdump.h"
#include "document/materials/shadermanager.h"
#include "json_fields.h"
#include "shader_fixture.h"

namespace {

// ---- JSON text --------------------------------------------------------------

TEST(JsonText, StringsAreEscapedAndStayValidUtf8) {
    // given is the raw byte string and written is the exact quoted text Json_QuoteString must
    // produce.
    struct escapeCase_t {
        std::string given;
        std::string written;
    };
    const escapeCase_t cases[] = {
        {"plain/name.tga", "\"plain/name.tga\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"line\nnext\ttab\rret\bbs\fff", "\"line\\nnext\\ttab\\rret\\bbs\\fff\""},
        {std::string("nul\0one\x01\x1f", 9), "\"nul\\u0000one\\u0001\\u001f\""},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82\""},
        {"bad\xFF", "\"bad\\u00ff\""},
        {"cut\xC3", "\"cut\\u00c3\""},                       // sequence cut by the end
        {"\xC3(", "\"\\u00c3(\""},                            // lead byte without continuation
        {"\xC0\xAF", "\"\\u00c0\\u00af\""},                   // overlong form of "/"
        {"\xED\xA0\x80", "\"\\u00ed\\u00a0\\u0080\""},        // encoded surrogate
        {"\xF4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},  // beyond U+10FFFF
        {"", "\"\""},
    };
    // Beyond exact text, every result must also parse, so no escaping rule can yield invalid JSON.
    for (const escapeCase_t& c : cases) {
        const std::string written = Json_QuoteString(c.given);
        EXPECT_EQ(written, c.written);
        jsonValue_t parsed;
        std::string error;
        ASSERT_TRUE(Json_Parse(written, parsed, &error)) << error << " in " << written;
    }
}

// Shortest round-trip text: integral values drop the ".0" (1.0f gives "1"), and 1e20f uses an
// exponent. Negative zero keeps its sign as "-0". NaN and the infinities have no JSON number form,
// so they are written as the strings "nan", "inf" and "-inf".
TEST(JsonText, FloatsUseTheirShortestForm) {
    struct floatCase_t {
        float value;
        const char* written;
    };
    const floatCase_t cases[] = {
        {0.75f, "0.75"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {-0.0f, "-0"},
        {1e20f, "1e+20"},
        {0.001f, "0.001"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::quiet_NaN(), "\"nan\""},
        {std::numeric_limits<float>::infinity(), "\"inf\""},
        {-std::numeric_limits<float>::infinity(), "\"-inf\""},
    };
    for (const floatCase_t& c : cases) EXPECT_EQ(Json_FormatFloat(c.value), c.written);
}

// Every finite float comes back bit for bit from its text, denormals and the
// extremes included.
TEST(JsonText, FloatsReadBackToTheSameBits) {
    std::vector<uint32_t> patterns = {0x00000001u, 0x007FFFFFu, 0x00800000u, 0x7F7FFFFFu,
                                      0xFF7FFFFFu, 0x3EAAAAABu, 0x80000000u};
    // A fixed seed makes the 20000 random patterns the same on every run, so a failure can be
    // reproduced from its printed text.
    std::mt19937 random(12345);
    for (int i = 0; i < 20000; ++i) patterns.push_back(random());
    for (uint32_t bits : patterns) {
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        // Random bit patterns that decode to NaN or infinity are skipped because those are written
        // as strings, not numbers, and cannot round-trip through from_chars.
        if (!std::isfinite(value)) continue;
        const std::string text = Json_FormatFloat(value);
        jsonValue_t parsed;
        ASSERT_TRUE(Json_Parse(text, parsed)) << text;
        ASSERT_EQ(parsed.type, jsonValue_t::eNumber) << text;
        float back = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        // The parse must consume the whole text; a trailing character would mean the writer
        // emitted something that is not a plain number.
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        uint32_t backBits;
        std::memcpy(&backBits, &back, sizeof(back));
        // Comparing bits rather than values also tells negative zero from zero and catches any
        // last-digit rounding loss.
        ASSERT_EQ(backBits, bits) << text;
    }
}

// Objects put one member per line, indented two spaces per level, with ": " after keys. Arrays of
// plain numbers stay on one line joined by ", ", while an array of objects puts each object on its
// own line. Empty containers print as "[]" and "{}", and the root ends with a newline.
TEST(JsonText, LayoutIsOneMemberPerLineWithPlainArraysInline) {
    CJsonWriter json;
    json.BeginObject();
    json.Key("name");
    json.String("a");
    json.Key("size");
    json.FloatArray(std::vector<float>{1, 0.5f}.data(), 2);
    json.Key("empty");
    json.BeginArray(false);
    json.EndArray();
    json.Key("list");
    json.BeginArray(false);
    json.BeginObject();
    json.Key("on");
    json.Bool(true);
    json.EndObject();
    json.BeginObject();
    json.EndObject();
    json.EndArray();
    json.Key("n");
    json.Int(-3);
    json.EndObject();
    EXPECT_EQ(json.GetText(),
              "{\n"
              "  \"name\": \"a\",\n"
              "  \"size\": [1, 0.5],\n"
              "  \"empty\": [],\n"
              "  \"list\": [\n"
              "    {\n"
              "      \"on\": true\n"
              "    },\n"
              "    {}\n"
              "  ],\n"
              "  \"n\": -3\n"
              "}\n");
}

// ---- shader fields ------------------------------------------------------------

class ShaderDumpTest : public ShaderModelTest {
protected:
    // A fixed stage with every field away from its default.
    void FillFixed(CShaderStageFixed* stage) {
        // UpdateBlendCategory derives blendCategory from the source and destination factors, so it
        // must run after both are set; the dump then expects category 1 for this pair.
        stage->m_blendSrc = GL_SRC_ALPHA;
        stage->m_blendDst = GL_ONE;
        stage->UpdateBlendCategory();
        stage->m_depthTest = false;
        stage->m_depthFunc = GL_EQUAL;
        stage->m_depthMask = false;
        stage->m_alphaTest = true;
        stage->m_alphaFunc = GL_GREATER;
        stage->m_alphaRef = 0.5f;
        stage->m_cullFace = GL_FRONT;
        stage->m_cull = false;
        const bool mask[4] = {true, false, true, false};
        std::memcpy(stage->m_colorMask, mask, sizeof(mask));
        stage->m_stencilTest = true;
        stage->m_stencilMask = true;
        stage->m_stencilFunc = GL_NOTEQUAL;
        stage->m_stencilRef = -3;
        stage->m_stencilFuncMask = 0xFF00FF00u;
        stage->m_stencilFail = GL_REPLACE;
        stage->m_stencilZFail = GL_INCR;
        stage->m_stencilZPass = GL_DECR;
        stage->m_lighting = false;
        const float gui[6] = {64, 32, 4, 2, 8, 6};
        // One six-value buffer feeds three two-float fields at offsets 0, 2 and 4, giving the
        // expected [64,32], [4,2] and [8,6].
        std::memcpy(stage->m_guiImageSize, gui, 2 * sizeof(float));
        std::memcpy(stage->m_guiBorderSize, gui + 2, 2 * sizeof(float));
        std::memcpy(stage->m_guiImageBorderSize, gui + 4, 2 * sizeof(float));
        const float flare[3] = {1, 2.5f, -3};
        std::memcpy(stage->m_flareParams, flare, sizeof(flare));
        FillFixedOwn(stage);
    }
    void FillFixedOwn(CShaderStageFixed* stage) {
        stage->SetTexture(0, "textures/Rock.tga");
        stage->m_textureSize[0] = 128;
        stage->m_textureSize[1] = 64;
        stage->SetWrap(0, GL_CLAMP_TO_EDGE, GL_CLAMP);
        stage->SetFilter(0, GL_NEAREST, GL_LINEAR);
        const float scale[6] = {2, 4};
        // Raw stretch layout is wave kind, then four values; the dump expects "params"
        // [0.5,1,0.5,2], with the last two raw values (500, 2000) divided by 1000, and "raw"
        // keeping all six as given.
        const float stretch[6] = {WAVE_SQUARE, 0.5f, 1, 500, 2000};
        // Scale 2 and 4 is why the expected center is [0.25,0.125], that is 0.5/2 and 0.5/4.
        stage->AddTCMod(0, TCMOD_SCALE, scale);
        stage->AddTCMod(0, TCMOD_STRETCH, stretch);
        stage->m_tcGen = 1;
        stage->m_normalMap = true;
        stage->m_luminanceMap = true;
        stage->m_specular = 0.25f;
        const float wave[5] = {WAVE_SAWTOOTH, 0.5f, 0.25f, 1000, 2000};
        // The dump expects rgbGenParams [0.5,0.25,1,2], with 1000 and 2000 divided by 1000, and
        // rgbGenRaw [3,0.5,0.25,1000], the wave kind followed by the first three values.
        stage->SetRGBGen(RGBGEN_WAVE, wave);
        const float color[4] = {0.125f, 0.25f, 0.375f, 0.5f};
        std::memcpy(stage->m_currentColor, color, sizeof(color));
    }
    // A GLSL stage with three texture records (the middle one free), a
    // constant colour and three uniforms, one of them converted to integers.
    void FillGLSL(CShaderStageGLSL* stage) {
        stage->m_blendDst = GL_SRC_COLOR;
        stage->m_storedSize[0] = 16;
        stage->m_storedSize[1] = 8;
        const float color[4] = {0.25f, 0.5f, 0.75f, 1};
        stage->SetColor(color);
        stage->m_framebufferTexture = 0;
        // AddTexture fills record 0 with the frame buffer copy; m_framebufferTexture is set to 0
        // beforehand to point at that record.
        stage->AddTexture("$framebuffer");
        // Writing record 2 directly grows the list to three and leaves record 1 undefined, which
        // the dump shows as "defined": false.
        stage->SetTexture(2, "Normal \"map\".tga");
        stage->SetFilter(0, GL_LINEAR, GL_NEAREST);
        stage->SetWrap(2, GL_CLAMP, GL_CLAMP_TO_EDGE);
        // The dump expects scroll params [-1,2,0,0]: each speed divided by 1000 and its sign
        // flipped.
        const float scroll[6] = {1000, -2000};
        const float scale[6] = {2, 2};
        stage->AddTCMod(2, TCMOD_SCROLL, scroll);
        stage->AddTCMod(2, TCMOD_SCALE, scale);
        stage->SetProgramName("programs/bump.glsl");
        const float scaleValues[3] = {1, 2.5f, -3};
        // A float uniform with three values is expected with numElements 3, numComponents 1 and
        // location -1, since nothing has linked it.
        stage->AddUniform("scale", 3, scaleValues, eConstantUniform_None);
        // No values are given for the frame-time uniform; the dump expects a single 0 and constant
        // 2.
        stage->AddUniform("time", 1, nullptr, eConstantUniform_FrameTime);
        const float samplers[2] = {0, 1};
        // AddUniform returns the new record, which is then rewritten to integers; its fields are
        // set by hand so the dump must report them as stored rather than recompute them.
        stageUniform_t* ints = stage->AddUniform("maps", 2, samplers, eConstantUniform_None);
        ints->intType = true;
        ints->values[0].i = 0;
        ints->values[1].i = 7;
        ints->location = 5;
        ints->numElements = 1;
        ints->numComponents = 2;
    }

    // A parse failure is reported with the full text but still returns the partial root, so later
    // field checks fail with their own messages.
    jsonValue_t Dump() {
        const std::string text = Shader_DumpJSON(*shader);
        jsonValue_t root;
        std::string error;
        EXPECT_TRUE(Json_Parse(text, root, &error)) << error << "\n" << text;
        return root;
    }
};

// Every GL enum is expected as its plain integer value, and stencilFuncMask as the unsigned
// number, not a negative int. Paths index into arrays by position, like "fixedStages/0".
TEST_F(ShaderDumpTest, FixedStageFieldsAppearUnderTheirNames) {
    shader->SetName("rock");
    FillFixed(Fixed());
    const std::vector<jsonFieldCase_t> cases = {
        {"name", "\"rock\""},
        {"fixedStages/0/isGLSL", "false"},
        {"fixedStages/0/blendSrc", "770"},
        {"fixedStages/0/blendDst", "1"},
        {"fixedStages/0/depthTest", "false"},
        {"fixedStages/0/depthFunc", "514"},
        {"fixedStages/0/depthMask", "false"},
        {"fixedStages/0/alphaTest", "true"},
        {"fixedStages/0/alphaFunc", "516"},
        {"fixedStages/0/alphaRef", "0.5"},
        {"fixedStages/0/cullFace", "1028"},
        {"fixedStages/0/cull", "false"},
        {"fixedStages/0/colorMask", "[true,false,true,false]"},
        {"fixedStages/0/stencilTest", "true"},
        {"fixedStages/0/stencilMask", "true"},
        {"fixedStages/0/stencilFunc", "517"},
        {"fixedStages/0/stencilRef", "-3"},
        {"fixedStages/0/stencilFuncMask", "4278255360"},
        {"fixedStages/0/stencilFail", "7681"},
        {"fixedStages/0/stencilZFail", "7682"},
        {"fixedStages/0/stencilZPass", "7683"},
        {"fixedStages/0/blendCategory", "1"},
        {"fixedStages/0/lighting", "false"},
        {"fixedStages/0/guiImageSize", "[64,32]"},
        {"fixedStages/0/guiBorderSize", "[4,2]"},
        {"fixedStages/0/guiImageBorderSize", "[8,6]"},
        {"fixedStages/0/flareParams", "[1,2.5,-3]"},
        {"fixedStages/0/textureName", "\"textures/Rock.tga\""},
        {"fixedStages/0/textureSize", "[128,64]"},
        {"fixedStages/0/wrapS", "33071"},
        {"fixedStages/0/wrapT", "10496"},
        {"fixedStages/0/minFilter", "9728"},
        {"fixedStages/0/magFilter", "9729"},
        {"fixedStages/0/tcMods",
         "[{\"kind\":3,\"wave\":0,\"params\":[2,4,0,0],\"raw\":[2,4,0,0,0,0]},"
         "{\"kind\":5,\"wave\":2,\"params\":[0.5,1,0.5,2],\"raw\":[2,0.5,1,500,2000,0]}]"},
        {"fixedStages/0/tcGen", "1"},
        {"fixedStages/0/center", "[0.25,0.125]"},
        {"fixedStages/0/normalMap", "true"},
        {"fixedStages/0/luminanceMap", "true"},
        {"fixedStages/0/specular", "0.25"},
        {"fixedStages/0/rgbGen", "2"},
        {"fixedStages/0/rgbGenWave", "3"},
        {"fixedStages/0/rgbGenParams", "[0.5,0.25,1,2]"},
        {"fixedStages/0/rgbGenRaw", "[3,0.5,0.25,1000]"},
        {"fixedStages/0/currentColor", "[0.125,0.25,0.375,0.5]"},
        {"glslStages", "[]"},
    };
    ExpectJsonFields(Dump(), cases);
}

// Record 0 keeps the default wrap and the filters set above, and has no tcMods, so its center is
// [0.5,0.5]. Record 2's scale of 2 gives [0.25,0.25].
TEST_F(ShaderDumpTest, GLSLStageFieldsTexturesAndUniformsAppearUnderTheirNames) {
    shader->SetName("bump");
    FillGLSL(GLSL());
    const std::vector<jsonFieldCase_t> cases = {
        {"fixedStages", "[]"},
        {"glslStages/0/isGLSL", "true"},
        {"glslStages/0/blendDst", "768"},
        {"glslStages/0/storedSize", "[16,8]"},
        {"glslStages/0/hasColor", "true"},
        {"glslStages/0/color", "[0.25,0.5,0.75,1]"},
        {"glslStages/0/framebufferTexture", "0"},
        {"glslStages/0/programName", "\"programs/bump.glsl\""},
        {"glslStages/0/textures/0",
         "{\"defined\":true,\"name\":\"$framebuffer\",\"minFilter\":9729,\"magFilter\":9728,"
         "\"wrapS\":10497,\"wrapT\":10497,\"tcMods\":[],\"center\":[0.5,0.5]}"},
        {"glslStages/0/textures/1/defined", "false"},
        {"glslStages/0/textures/2/name", "\"Normal \\\"map\\\".tga\""},
        {"glslStages/0/textures/2/wrapS", "10496"},
        {"glslStages/0/textures/2/wrapT", "33071"},
        {"glslStages/0/textures/2/tcMods/0/params", "[-1,2,0,0]"},
        {"glslStages/0/textures/2/tcMods/1/kind", "3"},
        {"glslStages/0/textures/2/center", "[0.25,0.25]"},
        {"glslStages/0/uniforms/0",
         "{\"name\":\"scale\",\"location\":-1,\"values\":[1,2.5,-3],\"constant\":0,"
         "\"intType\":false,\"numElements\":3,\"numComponents\":1}"},
        {"glslStages/0/uniforms/1/values", "[0]"},
        {"glslStages/0/uniforms/1/constant", "2"},
        {"glslStages/0/uniforms/2",
         "{\"name\":\"maps\",\"location\":5,\"values\":[0,7],\"constant\":0,"
         "\"intType\":true,\"numElements\":1,\"numComponents\":2}"},
    };
    const jsonValue_t root = Dump();
    ExpectJsonFields(root, cases);
    // The sizes pin the hole at record 1 and the int uniform as the third entry, so nothing is
    // dropped or merged.
    EXPECT_EQ(Json_Find(root, "glslStages/0/textures")->items.size(), 3u);
    EXPECT_EQ(Json_Find(root, "glslStages/0/uniforms")->items.size(), 3u);
}

// The member lists pin the names and their order; loaded textures, programs,
// the draw fields and the special uniform pointers are not among them.
TEST_F(ShaderDumpTest, MembersComeInDeclarationOrderWithoutRuntimeReferences) {
    shader->SetName("order");
    FillFixed(Fixed());
    CShaderStageGLSL* glsl = GLSL();
    FillGLSL(glsl);
    // After LoadResources the stage holds loaded texture references, yet the key lists below must
    // not change, so runtime handles never reach the dump.
    glsl->LoadResources("order", 0);  // takes texture references
    // The two stage kinds share these leading members in this order, then each appends its own.
    const std::vector<std::string> common = {
        "isGLSL", "blendSrc", "blendDst", "depthTest", "depthFunc", "depthMask", "alphaTest",
        "alphaFunc", "alphaRef", "cullFace", "cull", "colorMask", "stencilTest", "stencilMask",
        "stencilFunc", "stencilRef", "stencilFuncMask", "stencilFail", "stencilZFail",
        "stencilZPass", "blendCategory", "lighting", "guiImageSize", "guiBorderSize",
        "guiImageBorderSize", "flareParams"};
    std::vector<std::string> fixedKeys = common;
    for (const char* key : {"textureName", "textureSize", "wrapS", "wrapT", "minFilter",
                            "magFilter", "tcMods", "tcGen", "center", "normalMap",
                            "luminanceMap", "specular", "rgbGen", "rgbGenWave", "rgbGenParams",
                            "rgbGenRaw", "currentColor"})
        fixedKeys.push_back(key);
    std::vector<std::string> glslKeys = common;
    for (const char* key : {"storedSize", "hasColor", "color", "framebufferTexture", "textures",
                            "programName", "uniforms"})
        glslKeys.push_back(key);

    const jsonValue_t root = Dump();
    using keys_t = std::vector<std::string>;
    // Shader-level keys come first and the two stage lists come last, fixed before GLSL.
    EXPECT_EQ(root.Keys(), (keys_t{"name", "usesFramebuffer", "nonSolid", "noDraw", "occlude",
                                   "translucent", "savedFogColor", "fixedDirty", "glslDirty",
                                   "hasBlend", "fixedStages", "glslStages"}));
    EXPECT_EQ(Json_Find(root, "fixedStages/0")->Keys(), fixedKeys);
    EXPECT_EQ(Json_Find(root, "glslStages/0")->Keys(), glslKeys);
    EXPECT_EQ(Json_Find(root, "fixedStages/0/tcMods/0")->Keys(),
              (keys_t{"kind", "wave", "params", "raw"}));
    EXPECT_EQ(Json_Find(root, "glslStages/0/textures/0")->Keys(),
              (keys_t{"defined", "name", "minFilter", "magFilter", "wrapS", "wrapT", "tcMods",
                      "center"}));
    EXPECT_EQ(Json_Find(root, "glslStages/0/uniforms/0")->Keys(),
              (keys_t{"name", "location", "values", "constant", "intType", "numElements",
                      "numComponents"}));
}

// Each flag is set away from its default so the check proves it is written from the shader.
// glslDirty is left alone and is expected true, its untouched value. Only the fourth fog component
// is set, so the other three stay 0.
TEST_F(ShaderDumpTest, ShaderFlagsAppearUnderTheirNames) {
    shader->SetName("flags");
    shader->m_usesFramebuffer = true;
    shader->m_nonSolid = true;
    shader->m_noDraw = true;
    shader->m_occlude = false;
    shader->m_translucent = true;
    shader->m_savedFogColor[3] = 0.5f;
    shader->m_fixedDirty = false;
    shader->m_hasBlend = true;
    ExpectJsonFields(Dump(), {{"usesFramebuffer", "true"},
                          {"nonSolid", "true"},
                          {"noDraw", "true"},
                          {"occlude", "false"},
                          {"translucent", "true"},
                          {"savedFogColor", "[0,0,0,0.5]"},
                          {"fixedDirty", "false"},
                          {"glslDirty", "true"},
                          {"hasBlend", "true"}});
}

TEST_F(ShaderDumpTest, NaNInfinityAndStrangeNamesStayValidJSON) {
    shader->SetName("odd\x01\"\\\xFFname");
    CShaderStageFixed* fixed = Fixed();
    fixed->m_alphaRef = std::numeric_limits<float>::quiet_NaN();
    fixed->m_specular = -std::numeric_limits<float>::infinity();
    fixed->SetTexture(0, "tab\there\nnew line");
    CShaderStageGLSL* glsl = GLSL();
    const float values[2] = {std::numeric_limits<float>::infinity(), -0.0f};
    glsl->AddUniform("u", 2, values, eConstantUniform_None);
    ExpectJsonFields(Dump(), {{"name", "\"odd\x01\\\"\\\\\xC3\xBFname\""},
                          {"fixedStages/0/alphaRef", "\"nan\""},
                          {"fixedStages/0/specular", "\"-inf\""},
                          {"fixedStages/0/textureName", "\"tab\there\nnew line\""},
                          {"glslStages/0/uniforms/0/values", "[\"inf\",-0]"}});
}

// Filling the GLSL list before the fixed one must give the same text, so the dump depends only on
// stored state. Dumping twice must match too. A one-field change must show, so equal text is not
// trivially produced.
TEST_F(ShaderDumpTest, TheSameShaderGivesTheSameTextEveryTime) {
    shader->SetName("same");
    FillFixed(Fixed());
    FillGLSL(GLSL());
    const std::string first = Shader_DumpJSON(*shader);
    CShader other;
    other.SetName("same");
    FillGLSL(other.AddGLSLStage());  // the other list first: order of edits does not matter
    FillFixed(other.AddFixedStage());
    EXPECT_EQ(Shader_DumpJSON(other), first);
    EXPECT_EQ(Shader_DumpJSON(*shader), first);
    other.m_fixedStages[0]->m_stencilRef = 4;
    EXPECT_NE(Shader_DumpJSON(other), first);
}

// ---- manager dump -------------------------------------------------------------

class ManagerDumpTest : public ::testing::Test {
protected:
    // Shutdown first clears shaders left by any earlier test. Texture defaults are created before
    // Init, which may need them.
    void SetUp() override {
        manager->Shutdown();
        CTextureManager::GetInstance()->CreateDefaults();
        manager->Init();
    }
    // Frees the shaders and textures so the manager singleton does not carry state into the next
    // test.
    void TearDown() override {
        manager->Shutdown();
        CTextureManager::GetInstance()->FreeAll();
    }
    CShaderManager* manager = CShaderManager::GetInstance();
};

TEST_F(ManagerDumpTest, ShadersComeInCreationOrderWithoutTheBuiltInOnes) {
    // Right after Init the manager holds only its built-in shaders, and those are left out, so the
    // list is empty.
    EXPECT_EQ(Shader_DumpAllJSON(*manager), "{\n  \"shaders\": []\n}\n");
    manager->CreateShader("Zeta")->AddFixedStage();
    manager->CreateShader("alpha")->AddGLSLStage();
    manager->CreateShader("mid");
    const std::string text = Shader_DumpAllJSON(*manager);
    jsonValue_t root;
    ASSERT_TRUE(Json_Parse(text, root));
    // "Zeta" comes back as "zeta": the manager stores names in lowercase. The list keeps creation
    // order, not alphabetical order, so "zeta" precedes "alpha".
    ExpectJsonFields(root, {{"shaders/0/name", "\"zeta\""},
                        {"shaders/1/name", "\"alpha\""},
                        {"shaders/2/name", "\"mid\""}});
    ASSERT_EQ(Json_Find(root, "shaders")->items.size(), 3u);
    EXPECT_EQ(Json_Find(root, "shaders/0/fixedStages")->items.size(), 1u);
    EXPECT_EQ(Json_Find(root, "shaders/1/glslStages")->items.size(), 1u);
    // Each shader's object is its own dump, indented one level.
    EXPECT_NE(text.find("    \"name\": \"alpha\""), std::string::npos);
    // The compact form of the list entry must equal the compact form of that shader's own dump, so
    // the manager reuses the per-shader output rather than a second writer.
    EXPECT_EQ(Json_Compact(*Json_Find(root, "shaders/1")),
              [&] {
                  jsonValue_t one;
                  Json_Parse(Shader_DumpJSON(*manager->FindShader("alpha")), one);
                  return Json_Compact(one);
              }());
}

}  // namespace
