// ASCII ".shader" reader: the commands of a stage block (maps, tcmod,
// specular, tcgen, rgbgen, blendfunc, depthfunc, alphafunc, nomipmap,
// flare, gui sizes), their parameter checks and messages, and the
// locale-independent atof that converts their numbers.
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "asciishader_fixture.h"
#include "comma_locale.h"
#include "document/materials/textnumber.h"

namespace {

using stageCheck_t = std::function<void(const CShaderStageFixed&)>;

struct stageCase_t {
    const char* lines;  // stage lines; an error is expected on the first
    const char* error;  // null: no error
    stageCheck_t check;
};

// Pads the expected numbers with zeros to STAGE_MAX_TCMOD_PARAMS, so every unused raw slot must
// stay 0. raw is taken by value, so the caller's list keeps its size.
void ExpectRaw(const tcMod_t& mod, std::vector<float> raw) {
    raw.resize(STAGE_MAX_TCMOD_PARAMS, 0.0f);
    for (unsigned i = 0; i < STAGE_MAX_TCMOD_PARAMS; ++i) EXPECT_FLOAT_EQ(mod.raw[i], raw[i]) << i;
}

// One tcMod of the given kind with these raw parameters.
stageCheck_t OneTCMod(int kind, std::vector<float> raw) {
    // The kind and numbers are captured by value because the check runs after OneTCMod has
    // returned.
    return [kind, raw](const CShaderStageFixed& s) {
        ASSERT_EQ(s.m_numTCMod, 1u);
        EXPECT_EQ(s.m_tcMods[0].kind, kind);
        ExpectRaw(s.m_tcMods[0], raw);
    };
}

void NoTCMod(const CShaderStageFixed& s) { EXPECT_EQ(s.m_numTCMod, 0u); }

class AsciiStageTest : public AsciiReaderTest {
protected:
    // Loads each case as a one-stage shader sh, runs its check and compares the messages.
    // SCOPED_TRACE labels each failure with the case's lines. No shutdown runs between cases, so
    // each load redefines sh.
    void Run(const stageCase_t* cases, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const stageCase_t& c = cases[i];
            SCOPED_TRACE(c.lines);
            ASSERT_TRUE(Load(std::string("sh\n{\n{\n") + c.lines + "\n}\n}\n"));
            const CShaderStageFixed* stage = Stage("sh");
            ASSERT_NE(stage, nullptr);
            c.check(*stage);
            const std::vector<std::string> expected =
                c.error ? std::vector<std::string>{Error(c.error, 4)} : std::vector<std::string>{};
            EXPECT_EQ(Errors(), expected);
        }
    }
};

// map, normalmap and luminancemap use repeat, and the last two also set their flag; clampmap uses
// clamp. A later map restores repeat as well as the name, and words after the name are ignored. A
// missing name leaves $default with repeat.
TEST_F(AsciiStageTest, MapCommandsSetTheTextureAndItsWrapModes) {
    const auto map = [](const char* name, GLenum wrap, bool normal, bool luminance) {
        return [=](const CShaderStageFixed& s) {
            EXPECT_EQ(s.m_textureName, name);
            EXPECT_EQ(s.m_wrapS, wrap);
            EXPECT_EQ(s.m_wrapT, wrap);
            EXPECT_EQ(s.m_normalMap, normal);
            EXPECT_EQ(s.m_luminanceMap, luminance);
        };
    };
    const stageCase_t cases[] = {
        {"map textures/a.tga", nullptr, map("textures/a.tga", GL_REPEAT, false, false)},
        {"clampmap textures/a.tga", nullptr, map("textures/a.tga", GL_CLAMP, false, false)},
        {"normalmap n.tga", nullptr, map("n.tga", GL_REPEAT, true, false)},
        {"luminancemap l.tga", nullptr, map("l.tga", GL_REPEAT, false, true)},
        {"clampmap c.tga\nmap m.tga", nullptr, map("m.tga", GL_REPEAT, false, false)},
        {"map $bakedlight extra words", nullptr, map("$bakedlight", GL_REPEAT, false, false)},
        {"map", MSG_PARAMETERS, map("$default", GL_REPEAT, false, false)},
        {"clampmap", MSG_PARAMETERS, map("$default", GL_REPEAT, false, false)},
    };
    Run(cases, std::size(cases));
}

TEST_F(AsciiStageTest, TCModFormsAddTheirKindAndNumbers) {
    // The number check and the conversion differ. 1e-3 and a letter fail as MSG_DATATYPE, yet
    // 1.2.3, a lone sign or point, 1-2 and --3 pass and are converted as atof would, giving 1.2,
    // 0, 0, 1 and 0.
    const stageCase_t cases[] = {
        {"tcmod scroll 1 2", nullptr, OneTCMod(TCMOD_SCROLL, {1, 2})},
        {"tcmod rotate 90", nullptr, OneTCMod(TCMOD_ROTATE, {90})},
        {"tcmod scale 2 4", nullptr,
         [](const CShaderStageFixed& s) {
             OneTCMod(TCMOD_SCALE, {2, 4})(s);
             // The centre values are 0.5 divided by each scale: 0.5 / 2 and 0.5 / 4.
             EXPECT_FLOAT_EQ(s.m_center[0], 0.25f);
             EXPECT_FLOAT_EQ(s.m_center[1], 0.125f);
         }},
        {"tcmod translate 0.5 -0.25", nullptr, OneTCMod(TCMOD_TRANSLATE, {0.5f, -0.25f})},
        {"tcmod turb 1 2 3 4", nullptr, OneTCMod(TCMOD_TURB, {1, 2, 3, 4})},
        {"tcmod stretch sin 1 2 3 4", nullptr,
         [](const CShaderStageFixed& s) {
             // The wave is stored both as the first raw number, ahead of the four given, and in
             // the wave field.
             OneTCMod(TCMOD_STRETCH, {WAVE_SINE, 1, 2, 3, 4})(s);
             EXPECT_EQ(s.m_tcMods[0].wave, WAVE_SINE);
         }},
        {"tcmod transform 256 256 0 0 128 64", nullptr,
         [](const CShaderStageFixed& s) {
             OneTCMod(TCMOD_TRANSFORM, {256, 256, 0, 0, 128, 64})(s);
             // raw keeps all six numbers as written, while params holds four values computed from
             // them; both are checked.
             const float derived[4] = {0.0f, 0.75f, 0.5f, 0.25f};
             for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(s.m_tcMods[0].params[i], derived[i]);
         }},
        {"tcmod scroll 1 2 beyond the form", nullptr, OneTCMod(TCMOD_SCROLL, {1, 2})},
        {"TCMOD Scroll 1 2", nullptr, OneTCMod(TCMOD_SCROLL, {1, 2})},
        {"tcmod scroll 1", MSG_PARAMETERS, NoTCMod},
        {"tcmod scroll 1e-3 1", MSG_DATATYPE, NoTCMod},
        {"tcmod scroll 1 a", MSG_DATATYPE, NoTCMod},
        {"tcmod wobble 1 2", MSG_INVALID, NoTCMod},
        {"tcmod", MSG_PARAMETERS, NoTCMod},
        {"tcmod rotate", MSG_PARAMETERS, NoTCMod},
        {"tcmod turb 1 2 3", MSG_PARAMETERS, NoTCMod},
        {"tcmod stretch sin 1 2 3", MSG_PARAMETERS, NoTCMod},
        {"tcmod stretch wobble 1 2 3 4", MSG_INVALID, NoTCMod},
        {"tcmod stretch sin 1 2 3 x", MSG_DATATYPE, NoTCMod},
        {"tcmod transform 1 2 3 4 5", MSG_PARAMETERS, NoTCMod},
        // Numbers are read as atof reads them.
        {"tcmod rotate 1.2.3", nullptr, OneTCMod(TCMOD_ROTATE, {1.2f})},
        {"tcmod rotate -", nullptr, OneTCMod(TCMOD_ROTATE, {0})},
        {"tcmod rotate .", nullptr, OneTCMod(TCMOD_ROTATE, {0})},
        {"tcmod rotate -.5", nullptr, OneTCMod(TCMOD_ROTATE, {-0.5f})},
        {"tcmod rotate 1-2", nullptr, OneTCMod(TCMOD_ROTATE, {1})},
        {"tcmod rotate --3", nullptr, OneTCMod(TCMOD_ROTATE, {0})},
        {"tcmod scroll 1 1\ntcmod scroll 2 2\ntcmod scroll 3 3\ntcmod scroll 4 4\ntcmod scroll 5 5",
         nullptr,
         [](const CShaderStageFixed& s) {
             ASSERT_EQ(s.m_numTCMod, 4u);  // a fifth is ignored
             ExpectRaw(s.m_tcMods[3], {4, 4});
         }},
    };
    Run(cases, std::size(cases));
}

TEST_F(AsciiStageTest, StretchAndRGBGenWaveNamesGiveTheirWaveForms) {
    const std::pair<const char*, int> waves[] = {
        {"sine", WAVE_SINE},         {"sin", WAVE_SINE},          {"triangle", WAVE_TRIANGLE},
        {"square", WAVE_SQUARE},     {"sawtooth", WAVE_SAWTOOTH}, {"isawtooth", WAVE_ISAWTOOTH},
        {"inversesawtooth", WAVE_ISAWTOOTH},
    };
    for (const auto& [name, wave] : waves) {
        SCOPED_TRACE(name);
        // One stage carries both commands, so the stretch and rgbgen lookups are checked against
        // the same name. sine and sin must give the same form, and so must isawtooth and
        // inversesawtooth.
        ASSERT_TRUE(Load(std::string("sh\n{\n{\ntcmod stretch ") + name + " 1 2 3 4\nrgbgen wave " +
                         name + " 0.5 0.25 10 2000\n}\n}\n"));
        const CShaderStageFixed* stage = Stage("sh");
        ASSERT_NE(stage, nullptr);
        ASSERT_EQ(stage->m_numTCMod, 1u);
        EXPECT_EQ(stage->m_tcMods[0].wave, wave);
        EXPECT_EQ(stage->m_rgbGen, RGBGEN_WAVE);
        EXPECT_EQ(stage->m_rgbGenWave, wave);
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

TEST_F(AsciiStageTest, RGBGenFormsSetTheColourGeneration) {
    const auto rgbGen = [](int kind) {
        return [kind](const CShaderStageFixed& s) { EXPECT_EQ(s.m_rgbGen, kind); };
    };
    // identity and base both give vertex, which is also what every failing form leaves. identity
    // after lightingdiffuse keeps lighting, while vertex replaces it.
    const stageCase_t cases[] = {
        {"rgbgen identity", nullptr, rgbGen(RGBGEN_VERTEX)},
        {"rgbgen base", nullptr, rgbGen(RGBGEN_VERTEX)},
        {"rgbgen lightingdiffuse\nrgbgen identity", nullptr, rgbGen(RGBGEN_LIGHTING)},
        {"rgbgen lightingdiffuse", nullptr, rgbGen(RGBGEN_LIGHTING)},
        {"rgbgen lightingdiffuse\nrgbgen vertex", nullptr, rgbGen(RGBGEN_VERTEX)},
        {"rgbgen translate 0.1 0.2 0.3 0.4", nullptr,
         [](const CShaderStageFixed& s) {
             EXPECT_EQ(s.m_rgbGen, RGBGEN_TRANSLATE);
             const float colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
             for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(s.m_rgbGenParams[i], colour[i]);
         }},
        {"rgbgen wave square 0.5 0.25 10 2000", nullptr,
         [](const CShaderStageFixed& s) {
             EXPECT_EQ(s.m_rgbGen, RGBGEN_WAVE);
             EXPECT_EQ(s.m_rgbGenWave, WAVE_SQUARE);
             // Amplitude and base pass through, while the last two numbers are divided by 1000: 10
             // becomes 0.01 and 2000 becomes 2.
             const float params[4] = {0.5f, 0.25f, 0.01f, 2.0f};
             for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(s.m_rgbGenParams[i], params[i]);
         }},
        {"rgbgen translate 1 1 1", MSG_PARAMETERS, rgbGen(RGBGEN_VERTEX)},
        {"rgbgen translate 1 1 x 1", MSG_DATATYPE, rgbGen(RGBGEN_VERTEX)},
        {"rgbgen wave sin 1 1 1", MSG_PARAMETERS, rgbGen(RGBGEN_VERTEX)},
        {"rgbgen wave bogus 1 1 1 1", MSG_INVALID, rgbGen(RGBGEN_VERTEX)},
        {"rgbgen wave sin 1 1 1 1e3", MSG_DATATYPE, rgbGen(RGBGEN_VERTEX)},
        {"rgbgen const", MSG_INVALID, rgbGen(RGBGEN_VERTEX)},
        {"rgbgen", MSG_PARAMETERS, rgbGen(RGBGEN_VERTEX)},
    };
    Run(cases, std::size(cases));
}

stageCheck_t Blend(GLenum src, GLenum dst, int category) {
    return [=](const CShaderStageFixed& s) {
        EXPECT_EQ(s.m_blendSrc, src);
        EXPECT_EQ(s.m_blendDst, dst);
        EXPECT_EQ(s.m_blendCategory, category);
    };
}

TEST_F(AsciiStageTest, BlendFuncTakesAShortcutOrTwoFactorNames) {
    // Each shortcut sets both factors and a category, and two factor names give the category of
    // their pair. A lone factor, an unknown shortcut, a bad second factor or a shortcut followed
    // by a factor is invalid and leaves one, zero and category 0. gl_one gl_zero after add
    // replaces add's factors and category.
    const stageCase_t cases[] = {
        {"blendfunc add", nullptr, Blend(GL_ONE, GL_ONE, 1)},
        {"blendfunc filter", nullptr, Blend(GL_ZERO, GL_SRC_COLOR, 3)},
        {"blendfunc blend", nullptr, Blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, 0)},
        {"blendFunc GL_DST_COLOR GL_SRC_COLOR", nullptr, Blend(GL_DST_COLOR, GL_SRC_COLOR, 2)},
        {"blendfunc gl_one gl_one extra", nullptr, Blend(GL_ONE, GL_ONE, 1)},
        {"blendfunc add\nblendfunc gl_one gl_zero", nullptr, Blend(GL_ONE, GL_ZERO, 0)},
        {"blendfunc gl_one", MSG_INVALID, Blend(GL_ONE, GL_ZERO, 0)},
        {"blendfunc modulate", MSG_INVALID, Blend(GL_ONE, GL_ZERO, 0)},
        {"blendfunc gl_one bogus", MSG_INVALID, Blend(GL_ONE, GL_ZERO, 0)},
        {"blendfunc add gl_one", MSG_INVALID, Blend(GL_ONE, GL_ZERO, 0)},
        {"blendfunc", MSG_PARAMETERS, Blend(GL_ONE, GL_ZERO, 0)},
    };
    Run(cases, std::size(cases));

    const std::pair<const char*, GLenum> factors[] = {
        {"gl_one", GL_ONE},
        {"gl_zero", GL_ZERO},
        {"gl_src_alpha", GL_SRC_ALPHA},
        {"gl_one_minus_src_alpha", GL_ONE_MINUS_SRC_ALPHA},
        {"gl_dst_alpha", GL_DST_ALPHA},
        {"gl_one_minus_dst_alpha", GL_ONE_MINUS_DST_ALPHA},
        {"gl_src_color", GL_SRC_COLOR},
        {"gl_one_minus_src_color", GL_ONE_MINUS_SRC_COLOR},
        {"gl_dst_color", GL_DST_COLOR},
        {"gl_one_minus_dst_color", GL_ONE_MINUS_DST_COLOR},
    };
    for (const auto& [name, factor] : factors) {
        SCOPED_TRACE(name);
        // Each name is tried as the first stage's source factor and the second stage's destination
        // factor, both paired with gl_dst_alpha, so one load checks both lookups.
        ASSERT_TRUE(Load(std::string("sh\n{\n{\nblendfunc ") + name + " gl_dst_alpha\n}\n{\n" +
                         "blendfunc gl_dst_alpha " + name + "\n}\n}\n"));
        ASSERT_NE(Stage("sh", 1), nullptr);
        EXPECT_EQ(Stage("sh", 0)->m_blendSrc, factor);
        EXPECT_EQ(Stage("sh", 1)->m_blendDst, factor);
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

TEST_F(AsciiStageTest, DepthAndAlphaFunctionsNameTheirComparisons) {
    const auto depth = [](GLenum func) {
        return [func](const CShaderStageFixed& s) { EXPECT_EQ(s.m_depthFunc, func); };
    };
    const auto alpha = [](GLenum func, float ref) {
        return [=](const CShaderStageFixed& s) {
            EXPECT_EQ(s.m_alphaFunc, func);
            EXPECT_FLOAT_EQ(s.m_alphaRef, ref);
            EXPECT_FALSE(s.m_alphaTest);  // alphafunc alone leaves the test off
        };
    };
    // alphafunc names join a comparison and a reference: gt0 gives greater with 0, ge128 gives
    // gequal with 0.5 and lt128 gives less with 0.5. An unknown or missing name leaves gequal with
    // 0.75. Likewise always is invalid for depthfunc and leaves lequal.
    const stageCase_t cases[] = {
        {"depthfunc lequal", nullptr, depth(GL_LEQUAL)},
        {"depthfunc equal", nullptr, depth(GL_EQUAL)},
        {"depthfunc gequal", nullptr, depth(GL_GEQUAL)},
        {"depthfunc less", nullptr, depth(GL_LESS)},
        {"depthfunc greater", nullptr, depth(GL_GREATER)},
        {"depthfunc always", MSG_INVALID, depth(GL_LEQUAL)},
        {"depthfunc", MSG_PARAMETERS, depth(GL_LEQUAL)},
        {"alphafunc gt0", nullptr, alpha(GL_GREATER, 0.0f)},
        {"alphaFunc GE128", nullptr, alpha(GL_GEQUAL, 0.5f)},
        {"alphafunc lt128", nullptr, alpha(GL_LESS, 0.5f)},
        {"alphafunc ge129", MSG_INVALID, alpha(GL_GEQUAL, 0.75f)},
        {"alphafunc", MSG_PARAMETERS, alpha(GL_GEQUAL, 0.75f)},
    };
    Run(cases, std::size(cases));
}

TEST_F(AsciiStageTest, ValueCommandsConvertWithoutTheNumberCheck) {
    const auto specular = [](float value) {
        return [value](const CShaderStageFixed& s) { EXPECT_FLOAT_EQ(s.m_specular, value); };
    };
    const auto tcGen = [](int value) {
        return [value](const CShaderStageFixed& s) { EXPECT_EQ(s.m_tcGen, value); };
    };
    // A pointer to a two-float array of CShaderStage, read through a CShaderStageFixed, lets one
    // helper check any of the three gui size fields.
    const auto pair = [](float (CShaderStage::*field)[2], float a, float b) {
        return [=](const CShaderStageFixed& s) {
            EXPECT_FLOAT_EQ((s.*field)[0], a);
            EXPECT_FLOAT_EQ((s.*field)[1], b);
        };
    };
    const auto flare = [](float a, float b, float c) {
        return [=](const CShaderStageFixed& s) {
            EXPECT_FLOAT_EQ(s.m_flareParams[0], a);
            EXPECT_FLOAT_EQ(s.m_flareParams[1], b);
            EXPECT_FLOAT_EQ(s.m_flareParams[2], c);
        };
    };
    // specular and flare numbers pass no character check and convert as atof would: shiny and x
    // give 0, and 1e1 gives 10. specular must then lie from 0 to 1, both ends included; 1.5, -0.1
    // and nan are invalid and leave 1. tcgen env and sphere give 1, and base gives 0.
    const stageCase_t cases[] = {
        {"specular 0.25", nullptr, specular(0.25f)},
        {"specular 0", nullptr, specular(0.0f)},
        {"specular 1", nullptr, specular(1.0f)},
        {"specular 2.5e-1", nullptr, specular(0.25f)},
        {"specular shiny", nullptr, specular(0.0f)},  // atof of a word is 0
        {"specular 1.5", MSG_INVALID, specular(1.0f)},
        {"specular -0.1", MSG_INVALID, specular(1.0f)},
        {"specular nan", MSG_INVALID, specular(1.0f)},
        {"specular", MSG_PARAMETERS, specular(1.0f)},
        {"tcgen env", nullptr, tcGen(1)},
        {"tcgen sphere", nullptr, tcGen(1)},
        {"tcgen sphere\ntcgen base", nullptr, tcGen(0)},
        {"tcgen environment", MSG_INVALID, tcGen(0)},
        {"tcgen", MSG_PARAMETERS, tcGen(0)},
        {"flare 1 2 3", nullptr, flare(1, 2, 3)},
        {"flare 1e1 x -.5", nullptr, flare(10, 0, -0.5f)},
        {"flare 1 2", MSG_PARAMETERS, flare(0, 0, 0)},
        {"gui_imagesize 64 32", nullptr, pair(&CShaderStage::m_guiImageSize, 64, 32)},
        {"gui_imagebordersize 8 4", nullptr, pair(&CShaderStage::m_guiImageBorderSize, 8, 4)},
        {"gui_bordersize 16 8", nullptr, pair(&CShaderStage::m_guiBorderSize, 16, 8)},
        {"gui_bordersize 16", MSG_PARAMETERS, pair(&CShaderStage::m_guiBorderSize, 0, 0)},
        {"nomipmap", nullptr,
         [](const CShaderStageFixed& s) { EXPECT_EQ(s.m_minFilter, static_cast<GLenum>(GL_LINEAR)); }},
    };
    Run(cases, std::size(cases));
}

TEST_F(AsciiStageTest, UnknownStageCommandsAreReported) {
    // The texture still being $default and lighting still on shows that neither a map nor a
    // surfaceparm took effect.
    const auto unchanged = [](const CShaderStageFixed& s) {
        EXPECT_EQ(s.m_textureName, "$default");
        EXPECT_TRUE(s.m_lighting);
    };
    // Commands of a shader body, such as surfaceparm and qer_editorimage, are unknown inside a
    // stage, and mapx is not taken for map.
    const stageCase_t cases[] = {
        {"animmap 10 a.tga b.tga", MSG_UNKNOWN, unchanged},
        {"surfaceparm nolight", MSG_UNKNOWN, unchanged},
        {"qer_editorimage a.tga", MSG_UNKNOWN, unchanged},
        {"depthwrite", MSG_UNKNOWN, unchanged},
        {"mapx a.tga", MSG_UNKNOWN, unchanged},
    };
    Run(cases, std::size(cases));
}

struct numberCase_t {
    const char* text;
    double value;
};

// Each text is read as atof reads its longest numeric prefix. 1.2.3 gives 1.2, 1e gives 1, 0x10
// gives 16 as hexadecimal, and 0x and an empty text give 0.
TEST(TextNumber, ReadsNumbersAsAtofDoes) {
    const numberCase_t cases[] = {
        {"12", 12},         {"-3.5", -3.5},     {"+3", 3},        {"1.2.3", 1.2},
        {"-", 0},           {".", 0},           {"-.", 0},        {"-.5", -0.5},
        {"--1", 0},         {"+-1", 0},         {"1-2", 1},       {"0.5x", 0.5},
        {"1e-3", 0.001},    {"2.5E2", 250},     {"1e", 1},        {"0x10", 16},
        {"-0x1p4", -16},    {"0x", 0},          {"abc", 0},       {"", 0},
        {"1e-999", 0},      {"0.000", 0},
    };
    for (const numberCase_t& c : cases) {
        const char* end = c.text + std::strlen(c.text);
        EXPECT_DOUBLE_EQ(Text_ToDouble(c.text, end), c.value) << c.text;
    }
    const auto read = [](const std::string& text) {
        return Text_ToDouble(text.data(), text.data() + text.size());
    };
    // Overflow gives HUGE_VAL with the text's sign, and 400 nines overflow too. A 1 after 400
    // zeros underflows to 0.
    EXPECT_EQ(read("1e999"), HUGE_VAL);
    EXPECT_EQ(read("-1e999"), -HUGE_VAL);
    EXPECT_EQ(read(std::string(400, '9')), HUGE_VAL);
    EXPECT_EQ(read("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(read("inf"), HUGE_VAL);
    EXPECT_TRUE(std::isnan(read("nan")));
    // Only the characters given are read.
    EXPECT_EQ(Text_ToDouble("1234", "1234" + 2), 12.0);
    // Doubles beyond the float range become infinities.
    const std::string big = "1e300";
    // 1e300 fits a double but not a float.
    EXPECT_EQ(Text_ToFloat(big.data(), big.data() + big.size()), INFINITY);
}

// One rule for every text: the value strtod and strtof give in the C locale
// (the yardstick), sign of zero included. "0x" before a sign is the number
// 0, a text that is no number is +0 whatever sign comes first, and floats
// round once (so 3.4028235e38 is FLT_MAX, not infinity).
TEST(TextNumber, DoublesAndFloatsFollowStrtodAndStrtof) {
    const char* const texts[] = {
        "0x-1",  "-0x-1",     "0x",        "-0x",        "0x.8",         "0xg",       "-abc",
        "-.",    "-",         "+",         "-e5",        "-x",           "-0",        "-0.0",
        "0",     "-1e-999",   "1e-999",    "3.4028235e38", "-3.4028235e38", "3.4028236e38",
        "3.40282357e38",      "1e39",      "1e300",      "1.17549435e-38", "1e-46",  "7e-46",
        "0.1",   "16777217",  "0.30000001", "1.00000006", "2.5E2",        "0x1p4",     "-0x1.8p1",
        "inf",   "-inf",      "1e",        "5.",         ".5",           "12abc",
    };
    for (const char* text : texts) {
        const char* end = text + std::strlen(text);
        // The yardstick relies on the process running in the C locale, as a program does until
        // setlocale changes it.
        const double wantDouble = std::strtod(text, nullptr);
        const float wantFloat = std::strtof(text, nullptr);
        const double gotDouble = Text_ToDouble(text, end);
        const float gotFloat = Text_ToFloat(text, end);
        EXPECT_EQ(gotDouble, wantDouble) << text;
        // EXPECT_EQ treats -0 and +0 as equal, so signbit is compared separately, and -0 must give
        // negative zero. No text here gives NaN, which would fail EXPECT_EQ even when both sides
        // agree.
        EXPECT_EQ(std::signbit(gotDouble), std::signbit(wantDouble)) << text;
        // Comparing with strtof, not with strtod's result narrowed to float, catches a value
        // rounded twice.
        EXPECT_EQ(gotFloat, wantFloat) << text;
        EXPECT_EQ(std::signbit(gotFloat), std::signbit(wantFloat)) << text;
    }
    // 12 is the length of the text, so the whole number is read.
    EXPECT_EQ(Text_ToFloat("3.4028235e38", "3.4028235e38" + 12), FLT_MAX);
}

// Plain decimals of up to 15 digits are read without from_chars: every
// one of them must give the very double from_chars gives (the nearest one).
TEST(TextNumber, PlainDecimalsGiveTheNearestDouble) {
    // The fixed texts cover short fractions, leading and trailing points, an all-zero text, and
    // numbers of 15 digits and more.
    std::vector<std::string> texts = {
        "0.1", "0.2", "0.3", "0.7", "4.35", "-0.25", "-0", "5.", ".5", "000.000",
        "123456789012345", "12345678901234.5", "0.000000000000001", "999999999999999.",
        "9007199254740993", "0.1234567890123456", "95142426273599.37", "1.00000000000000011", "-.000000000000009",
    };
    // Digit strings of every length up to 17, the point at every place.
    uint64_t seed = 12345;
    // For each length from 1 to 17, the point goes before every digit, and after the last when
    // point equals length. Length 3 gives d.dd for point 1 and ddd. for point 3. Each text is also
    // tried with a minus sign.
    for (int length = 1; length <= 17; ++length) {
        for (int point = 0; point <= length; ++point) {
            std::string text;
            for (int i = 0; i < length; ++i) {
                // Each digit comes from a fresh step of the fixed-seed generator, using its upper
                // bits, so every run checks the same texts.
                seed = seed * 6364136223846793005u + 1442695040888963407u;
                if (i == point) text += '.';
                text += static_cast<char>('0' + (seed >> 33) % 10);
            }
            if (point == length) text += '.';
            texts.push_back(text);
            texts.push_back("-" + text);
        }
    }
    for (const std::string& text : texts) {
        const bool negative = text[0] == '-';
        double expected = 0.0;
        // The sign is stripped before from_chars and applied afterwards, so -0 expects negative
        // zero through negation.
        std::from_chars(text.data() + negative, text.data() + text.size(), expected);
        if (negative) expected = -expected;
        const double value = Text_ToDouble(text.data(), text.data() + text.size());
        EXPECT_EQ(value, expected) << text;
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text;
    }
}

TEST(TextNumber, TheProcessLocaleDoesNotChangeTheDecimalPoint) {
    // The name setlocale returns is copied into a string, since the C library may overwrite that
    // buffer on the next setlocale call.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(SetCommaDecimalLocale(LC_NUMERIC), nullptr);
    const std::string text = "0.5";
    const double value = Text_ToDouble(text.data(), text.data() + text.size());
    // The locale is restored before the check, so a wrong value does not leave later tests running
    // with a comma decimal point.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(value, 0.5);
}

}  // namespace
