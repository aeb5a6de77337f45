// .lshader writer: the exact layout, which shaders are written, uniform
// elements, names that need escaping, long lines, numbers in any locale,
// values without keys, failed saves that keep the old file, and the
// read -> write -> read round trip over generated shaders.
//
// Sections: layout; shaders written; uniforms; names and long lines;
// numbers; saving; round trip.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "document/materials/shaderdump.h"
#include "fixtures/file_size_limit.h"
#include "json_reader.h"
#include "lshader_fixture.h"
#include "lshader_generator.h"
#include "report_capture.h"

namespace {

// Adds the save, reload and folder-listing steps that the writer tests share to LShaderTest. Save
// sets path and Reload reads whatever path holds, so a test calls Reload only after a Save or
// after assigning path itself.
class LShaderWriter : public LShaderTest {
protected:
    // Saves the manager's shaders to a file of the temporary folder.
    std::string Save(const std::string& name = "out.lshader") {
        // The path is kept in the fixture so that Reload and the log checks in the tests can name
        // the same file.
        path = folder.Make(name);
        // EXPECT rather than ASSERT, so the file is still read back when the save fails and the
        // test shows both the log and the text.
        EXPECT_TRUE(CLShaderLoader::SaveFile(path.c_str())) << Log();
        return ReadWholeFile(path);
    }
    // Empties the manager and reads the file saved last.
    void Reload() {
        // Shutdown then Init leaves an empty manager, so the shaders found after loading can only
        // have come from the file.
        shaders()->Shutdown();
        shaders()->Init();
        // Clearing the log here makes the error count below see only messages from this load, not
        // from the save.
        ClearLog();
        ASSERT_TRUE(CLShaderLoader::LoadFile(path.c_str()));
        EXPECT_EQ(LogCount("Error"), 0) << Log();
    }
    // Files in the temporary folder.
    std::vector<std::string> FolderFiles() const {
        std::vector<std::string> names;
        // directory_iterator gives no set order, so the names are sorted before the tests compare
        // them with fixed, sorted lists.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// ---- Layout ------------------------------------------------------------------------

// One default fixed stage at level 3, as the writer lays it out.
const char* const DEFAULT_FIXED_STAGE =
    "\t\t-- Fixed Stage 0\n"
    "\t\t{\n"
    "\t\t\t-- Culling\n"
    "\t\t\tcullFace = BACK,\n"
    "\t\t\t\n"
    "\t\t\t-- Blending\n"
    "\t\t\tblendFunc = {ONE, ZERO},\n"
    "\t\t\t\n"
    "\t\t\t-- Depth Testing\n"
    "\t\t\tdepthTest = TRUE,\n"
    "\t\t\tdepthFunc = LEQUAL,\n"
    "\t\t\t\n"
    "\t\t\t-- Alpha Testing\n"
    "\t\t\talphaTest = FALSE,\n"
    "\t\t\talphaFunc = {GEQUAL, 0.750000},\n"
    "\t\t\t\n"
    "\t\t\t-- Outputs\n"
    "\t\t\tcolorMask = {TRUE, TRUE, TRUE, TRUE},\n"
    "\t\t\tdepthMask = TRUE,\n"
    "\t\t\tstencilMask = FALSE,\n"
    "\t\t\t\n"
    "\t\t\t-- Misc Settings\n"
    "\t\t\tflareParams = {0.000000, 0.000000, 0.000000},\n"
    "\t\t\tborder2D = {0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000},\n"
    "\t\t\t\n"
    "\t\t\t-- Texture Properties\n"
    "\t\t\ttexMap = \"$default\",\n"
    "\t\t\tfilter = {LINEAR_MIPMAP_LINEAR, LINEAR},\n"
    "\t\t\twrap = {REPEAT, REPEAT},\n"
    "\t\t\t\n"
    "\t\t},\n\n";

// With a single default fixed stage, the whole file is checked byte for byte: the "## path"
// header, a blank line, the #shader block with its fixed table, and #endshader.
TEST_F(LShaderWriter, DefaultFixedStageIsWrittenInTheExactLayout) {
    shaders()->CreateShader("plain")->AddFixedStage();
    const std::string text = Save();
    // An empty indented line follows each opening brace, and the table closes with "};" because it
    // is the last entry of the shader.
    const std::string expected = "## " + path + "\n\n#shader plain\n\tfixed = \n\t{\n\t\t\n" +
                                 DEFAULT_FIXED_STAGE + "\t};\n\n#endshader\n\n";
    EXPECT_EQ(text, expected);
    // The count reaches the log as a separate number, so the adjacent literals join into one
    // expected message.
    EXPECT_TRUE(LogHas("^15Wrote: ^13" "1" "^15 shaders(s) to ^13" + path + "^15.\n"));
}

// Each tcMod kind writes its own number of values (rotate one, turb and stretch six, scale two).
// Colour generation writes its own section, using as many values as its kind needs.
TEST_F(LShaderWriter, TcModsAndColourGenerationHaveTheirOwnLines) {
    CShaderStageFixed* stage = shaders()->CreateShader("rich")->AddFixedStage();
    // Only the first element is given; the rest of the six are zero, and rotate writes only the
    // first.
    const float rotate[6] = {30};
    const float turb[6] = {1, 2, 3, 4};
    // The wave kind goes first among the numbers and is written as a plain number; the check after
    // Reload shows it returns to the wave field.
    const float stretch[6] = {WAVE_SAWTOOTH, 0.5f, 0.25f, 10, 2};
    const float scale[6] = {2, 4};
    stage->AddTCMod(0, TCMOD_ROTATE, rotate);
    stage->AddTCMod(0, TCMOD_TURB, turb);
    stage->AddTCMod(0, TCMOD_STRETCH, stretch);
    stage->AddTCMod(0, TCMOD_SCALE, scale);
    const float wave[5] = {WAVE_TRIANGLE, 0.5f, 0.25f, 10, 2};
    stage->SetRGBGen(RGBGEN_WAVE, wave);
    CShader* more = shaders()->CreateShader("more");
    const float color[4] = {1, 0.5f, 0.25f, 0};
    more->AddFixedStage()->SetRGBGen(RGBGEN_TRANSLATE, color);
    // Lighting takes no parameters, so a null pointer is passed and the line below expects the key
    // alone in braces.
    more->AddFixedStage()->SetRGBGen(RGBGEN_LIGHTING, nullptr);
    // A copy is taken before saving, so the read-back parameters can be compared with what was
    // actually stored, not with the input array.
    const tcMod_t written = stage->m_tcMods[2];
    const std::string text = Save();
    // The tcMod table follows the wrap line. A blank indented line then comes before the Color
    // Generation section, and rgbGen ends with ';' because it is the last entry of the stage.
    EXPECT_NE(text.find("\t\t\twrap = {REPEAT, REPEAT},\n"
                        "\t\t\ttcMod = \n"
                        "\t\t\t{\n"
                        "\t\t\t\t{TCMOD_ROTATE, 30.000000},\n"
                        "\t\t\t\t{TCMOD_TURB, 1.000000, 2.000000, 3.000000, 4.000000, 0.000000, 0.000000},\n"
                        "\t\t\t\t{TCMOD_STRETCH, 3.000000, 0.500000, 0.250000, 10.000000, 2.000000, 0.000000},\n"
                        "\t\t\t\t{TCMOD_SCALE, 2.000000, 4.000000},\n"
                        "\t\t\t},\n\n"
                        "\t\t\t\n"
                        "\t\t\t-- Color Generation\n"
                        "\t\t\trgbGen = {RGBGEN_WAVE, 1.000000, 0.500000, 0.250000, 10.000000, 2.000000};\n"
                        "\t\t},\n\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\t\t\t-- Color Generation\n"
                        "\t\t\trgbGen = {RGBGEN_TRANSLATE, 1.000000, 0.500000, 0.250000, 0.000000};\n"),
              std::string::npos);
    EXPECT_NE(text.find("\t\t\trgbGen = {RGBGEN_LIGHTING};\n"), std::string::npos);
    Reload();
    const CShaderStageFixed* read = Find("rich")->m_fixedStages[0];
    // All four tcMods must come back, in the order they were added.
    ASSERT_EQ(read->m_numTCMod, 4u);
    EXPECT_EQ(read->m_tcMods[2].wave, WAVE_SAWTOOTH);
    EXPECT_SAME_FLOATS(read->m_tcMods[2].params, written.params, 4);
    // The reader stores the last written wave number, 2, scaled by 0.001, so the expected value is
    // that product rather than 2.
    EXPECT_EQ(read->m_rgbGenParams[3], 0.001f * 2.0f);
}

// A GLSL stage writes its textures as a numbered table with their own tcMods, then the program
// name, then the uniforms. A uniform with neither values nor a constant is left out.
TEST_F(LShaderWriter, GlslStageWritesTexturesProgramAndUniforms) {
    CShaderStageGLSL* stage = shaders()->CreateShader("bump")->AddGLSLStage();
    stage->SetTexture(0, "normal.tga");
    const float scroll[6] = {1, 2};
    stage->AddTCMod(0, TCMOD_SCROLL, scroll);
    stage->SetProgramName("programs/bump");
    // A uniform with a constant is written as a name pair, with the constant's key in place of the
    // values.
    stage->AddUniform("screen", 0, nullptr, eConstantUniform_ScreenSize);
    stage->AddUniform("nothing", 0, nullptr, 0);
    const float pair[2] = {0.5f, -2};
    // With no component count set, each of the two values is written as an element of its own.
    stage->AddUniform("pair", 2, pair, 0);
    const std::string text = Save();
    // An empty fixed table is still written before the glsl table, even when the shader has no
    // fixed stage.
    EXPECT_NE(text.find("\tfixed = \n\t{\n\t\t\n\t};\n\n"
                        "\tglsl = \n\t{\n\t\t\n"
                        "\t\t-- GLSL Stage 0\n\t\t{\n\t\t\t-- Culling\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\t\t\t\n"
                        "\t\t\t-- Textures\n"
                        "\t\t\ttextures = \n"
                        "\t\t\t{\n"
                        "\t\t\t\t\n"
                        "\t\t\t\t-- Texture 0\n"
                        "\t\t\t\t{\n"
                        "\t\t\t\t\ttexMap = \"normal.tga\",\n"
                        "\t\t\t\t\tfilter = {LINEAR_MIPMAP_LINEAR, LINEAR},\n"
                        "\t\t\t\t\twrap = {REPEAT, REPEAT},\n"
                        "\t\t\t\t\ttcMod = \n"
                        "\t\t\t\t\t{\n"
                        "\t\t\t\t\t\t{TCMOD_SCROLL, 1.000000, 2.000000},\n"
                        "\t\t\t\t\t},\n\n"
                        "\t\t\t\t},\n\n"
                        "\t\t\t};\n\n"
                        "\t\t\tglslProgram = \"programs/bump\",\n\n"
                        "\t\t\t-- Uniforms\n"
                        "\t\t\tuniforms = \n"
                        "\t\t\t{\n"
                        "\t\t\t\t\n"
                        "\t\t\t\t{\"screen\", \"$screenSize\"},\n"
                        "\t\t\t\t{\n"
                        "\t\t\t\t\t\"pair\", \n"
                        "\t\t\t\t\t{0.500000},\n"
                        "\t\t\t\t\t{-2.000000},\n"
                        "\t\t\t\t},\n\n"
                        "\t\t\t\t\n"
                        "\t\t\t};\n\n"
                        "\t\t},\n\n"
                        "\t};\n\n"
                        "#endshader\n\n"),
              std::string::npos)
        << text;
}

// ---- Shaders written -------------------------------------------------------------------

TEST_F(LShaderWriter, DollarShadersAreNotWrittenOrCounted) {
    // Shader names starting with '$' are left out of the file and of the count in the log, so the
    // count below is 1.
    shaders()->CreateShader("$default")->AddFixedStage();
    shaders()->CreateShader("kept");
    const std::string text = Save();
    EXPECT_EQ(text.find("#shader $default"), std::string::npos);
    // rfind with position 0 only tests whether the text starts with the header.
    EXPECT_EQ(text.rfind("## ", 0), 0u);
    EXPECT_NE(text.find("#shader kept\n"), std::string::npos);
    EXPECT_TRUE(LogHas("^15Wrote: ^131^15 shaders(s) to ^13" + path + "^15.\n"));
}

// A shader with no stages still gets an empty fixed table and no glsl table, and it reads back
// with zero fixed stages.
TEST_F(LShaderWriter, ShaderWithoutStagesReadsBackWithoutStages) {
    shaders()->CreateShader("bare");
    const std::string text = Save();
    EXPECT_NE(text.find("#shader bare\n\tfixed = \n\t{\n\t\t\n\t};\n\n#endshader\n\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("glsl"), std::string::npos);
    Reload();
    ASSERT_NE(Find("bare"), nullptr);
    EXPECT_EQ(Find("bare")->m_numFixedStages, 0u);
}

TEST_F(LShaderWriter, DefaultColourGenerationWritesNoSection) {
    shaders()->CreateShader("a")->AddFixedStage();
    // The default colour generation adds nothing to the stage, so its section heading must not
    // appear.
    EXPECT_EQ(Save().find("-- Color Generation"), std::string::npos);
}

// Names with a tab, "//", '~', non-ASCII bytes or a control byte are refused and each is logged. A
// double quote is allowed because it can be escaped, so only that shader reaches the file.
TEST_F(LShaderWriter, NamesTheReaderCannotReadBackAreRefusedWithAMessage) {
    const char* const refused[] = {"a\tb", "a//b", "a~b", "caf\xC3\xA9", "a\x01"};
    for (const char* name : refused) shaders()->CreateShader(name)->AddFixedStage();
    shaders()->CreateShader("fine\"name")->AddFixedStage();
    const std::string text = Save();
    for (const char* name : refused) {
        // Only the common prefix is checked here; the next line ties each message to its own name.
        EXPECT_TRUE(LogHas(std::string("Shader not written: ") )) << name;
        EXPECT_TRUE(LogHas(std::string(", shader: ") + name + ").\n")) << name;
    }
    EXPECT_TRUE(LogHas("^15Wrote: ^131^15 shaders(s)"));
    Reload();
    // The reload sees only the one written shader, which shows the refused names were left out of
    // the file, not just reported.
    EXPECT_EQ(shaders()->GetShaderCount(), 1u);
    ASSERT_NE(Find("fine\"name"), nullptr);
}

// The reason the editor shows when it refuses a name is given exactly for
// the names the writer leaves out of the file.
TEST_F(LShaderWriter, UnwritableNameReasonMatchesWhatTheWriterLeavesOut) {
    // Every name appears twice: once as input to UnwritableNameReason, and once as a shader that
    // is saved alone to see whether the writer keeps it.
    const struct {
        const char* name;
        const char* reason;  // a part of the reason; null: written
    } cases[] = {
        {"plain_name", nullptr},
        {"walls/brick.v2", nullptr},
        {"a/b", nullptr},
        {"quote\"d}", nullptr},
        {"$reserved", "begin with \"$\""},
        {"a$b", nullptr},
        {"tab\tinside", "control characters"},
        {"del\x7F", "control characters"},
        {"two words", "spaces"},
        {"wave~", "\"~\""},
        {"a//b", "\"//\""},
        {"caf\xC3\xA9", "plain ASCII"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        // A null result means the name can be written. Otherwise the result is a sentence the
        // editor can show.
        const char* reason = CLShaderLoader::UnwritableNameReason(c.name);
        if (!c.reason) {
            EXPECT_EQ(reason, nullptr) << c.name << ": " << reason;
        } else {
            ASSERT_NE(reason, nullptr) << c.name;
            EXPECT_EQ(std::string(reason).rfind("Shader names cannot ", 0), 0u) << reason;
            EXPECT_NE(std::string(reason).find(c.reason), std::string::npos) << reason;
        }
        // The empty name is checked only through UnwritableNameReason.
        if (!*c.name) continue;  // the manager has no shader without a name
        // A fresh manager for each case, so the saved file holds at most this one shader.
        shaders()->Shutdown();
        shaders()->Init();
        shaders()->CreateShader(c.name);
        const std::string text = Save();
        // The header line comes first, so any written shader shows up as "\n#shader ". Its
        // presence must match a null reason exactly.
        EXPECT_EQ(text.find("\n#shader ") != std::string::npos, reason == nullptr) << c.name;
    }
}

// ---- Uniforms ----------------------------------------------------------------------------

TEST_F(LShaderWriter, UniformElementsFollowTheResolvedComponentCount) {
    CShaderStageGLSL* stage = shaders()->CreateShader("u")->AddGLSLStage();
    const float values[5] = {1, 2, 3, 4, 5};
    // No component count is set, so each of the four values becomes one element.
    stage->AddUniform("loose", 4, values, 0);
    stageUniform_t* vec4 = stage->AddUniform("vec4", 4, values, 0);
    // Four components in one element put all four values on one line.
    vec4->numComponents = 4;
    vec4->numElements = 1;
    // With 4 components, 5 values leave one value over. The writer then falls back to one value
    // per element, giving five lines.
    stageUniform_t* odd = stage->AddUniform("odd", 5, values, 0);
    odd->numComponents = 4;  // 5 values do not fill whole elements
    // An integer uniform writes its values without decimals. The values are stored through the .i
    // member, over the floats given to AddUniform.
    stageUniform_t* ints = stage->AddUniform("ints", 2, values, 0);
    ints->intType = true;
    ints->numComponents = 2;
    ints->values[0].i = 7;
    ints->values[1].i = -8;
    const std::string text = Save();
    EXPECT_NE(text.find("\"loose\", \n\t\t\t\t\t{1.000000},\n\t\t\t\t\t{2.000000},\n"
                        "\t\t\t\t\t{3.000000},\n\t\t\t\t\t{4.000000},\n\t\t\t\t},\n\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"vec4\", \n\t\t\t\t\t{1.000000, 2.000000, 3.000000, 4.000000},\n"
                        "\t\t\t\t},\n\n"),
              std::string::npos);
    EXPECT_NE(text.find("\"odd\", \n\t\t\t\t\t{1.000000},\n\t\t\t\t\t{2.000000},\n"
                        "\t\t\t\t\t{3.000000},\n\t\t\t\t\t{4.000000},\n\t\t\t\t\t{5.000000},\n"),
              std::string::npos);
    EXPECT_NE(text.find("\"ints\", \n\t\t\t\t\t{7, -8},\n"), std::string::npos);
    Reload();
    const CShaderStageGLSL* read = Find("u")->m_glslStages[0];
    ASSERT_EQ(read->m_numUniforms, 4u);
    // The first three uniforms read back as floats in one value per element: 4, 4 and 5 values,
    // with "odd" at index 2.
    for (unsigned i = 0; i < 3; ++i) {
        ASSERT_EQ(read->m_uniforms[i].NumValues(), i == 2 ? 5u : 4u);
        for (unsigned v = 0; v < read->m_uniforms[i].NumValues(); ++v)
            EXPECT_EQ(read->m_uniforms[i].values[v].f, values[v]);
    }
    // Integers read back as floats, so -8 is compared with the float.
    EXPECT_EQ(read->m_uniforms[3].values[1].f, -8.0f);
}

// ---- Names and long lines -------------------------------------------------------------

TEST_F(LShaderWriter, NamesAreEscapedOnlyWhenTheyMustBeAndReadBackUnchanged) {
    // Each case pairs a name with the exact text written between its quotes.
    struct nameCase_t {
        std::string name;
        std::string written;  // between the quotes
    };
    // Quotes and backslashes get a backslash, and newline, tab and return become \n, \t and \r.
    // Other control bytes, '~', DEL and non-ASCII bytes become three-digit decimal escapes, so
    // bell (7) becomes \007 and '~' (126) becomes \126. A slash that would complete "//" becomes
    // \047, and "]]--" is left as it is.
    const nameCase_t cases[] = {
        {"textures/plain_Name-1.tga", "textures/plain_Name-1.tga"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"back\\slash", "back\\\\slash"},
        {"line\nfeed\ttab\rret", "line\\nfeed\\ttab\\rret"},
        {std::string("bell\x07", 5) + "x", "bell\\007x"},
        {"tilde~del\x7F", "tilde\\126del\\127"},
        {"caf\xC3\xA9", "caf\\195\\169"},
        {"http://a///b/", "http:/\\047a/\\047/b/"},
        {"]]--", "]]--"},
    };
    CShaderStageGLSL* stage = shaders()->CreateShader("names")->AddGLSLStage();
    // Each name serves as both a texture and a uniform, so both quoting paths see every case.
    for (size_t i = 0; i < std::size(cases); ++i) {
        stage->SetTexture(static_cast<unsigned>(i), cases[i].name.c_str());
        stage->AddUniform(cases[i].name.c_str(), 1, nullptr, 0);
    }
    // The program name gets the '~'/DEL case and the fixed texture gets the slash case, which
    // covers the two other places names are written.
    stage->SetProgramName(cases[5].name.c_str());
    CShaderStageFixed* fixed = Find("names")->AddFixedStage();
    fixed->SetTexture(0, cases[7].name.c_str());
    const std::string text = Save();
    for (const nameCase_t& c : cases) {
        EXPECT_NE(text.find("texMap = \"" + c.written + "\",\n"), std::string::npos) << c.written;
        // A uniform with values is written as its quoted name, a comma and a space, followed by
        // the values on the next lines.
        EXPECT_NE(text.find("\"" + c.written + "\", \n"), std::string::npos) << c.written;
    }
    EXPECT_NE(text.find("glslProgram = \"" + cases[5].written + "\",\n"), std::string::npos);
    Reload();
    const CShaderStageGLSL* read = Find("names")->m_glslStages[0];
    ASSERT_EQ(read->m_numTextures, std::size(cases));
    ASSERT_EQ(read->m_numUniforms, std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // After escaping and reading back, every name must equal the original byte for byte.
        EXPECT_EQ(read->m_textures[i].name, cases[i].name);
        EXPECT_EQ(read->m_uniforms[i].name, cases[i].name);
    }
    EXPECT_EQ(read->m_programName, cases[5].name);
    EXPECT_EQ(Find("names")->m_fixedStages[0]->m_textureName, cases[7].name);
}

TEST_F(LShaderWriter, LinesOfAThousandCharactersAndMoreAreWrittenInFull) {
    // The lengths lie on and around 1024 and go well beyond it, so any fixed-size line buffer
    // would cut off some of them.
    for (const size_t length : {1000u, 1024u, 5000u, 60000u}) {
        SCOPED_TRACE(length);
        shaders()->Shutdown();
        shaders()->Init();
        const std::string name(length, 'n');
        // The long text is a texture name, because a shader name of that length is not what is
        // being tested.
        shaders()->CreateShader("long")->AddFixedStage()->SetTexture(0, name.c_str());
        const std::string text = Save();
        EXPECT_NE(text.find("\t\t\ttexMap = \"" + name + "\",\n"), std::string::npos);
        Reload();
        EXPECT_EQ(Find("long")->m_fixedStages[0]->m_textureName, name);
    }
}

// ---- Numbers -----------------------------------------------------------------------------

// Restores the process locale when it goes out of scope.
class localeGuard_t {
public:
    // setlocale with null only queries the locale. Its result may be overwritten by the next
    // setlocale call, so it is copied into a string.
    localeGuard_t() : m_saved(std::setlocale(LC_ALL, nullptr)) {}
    // Restoring on destruction also happens when an ASSERT ends the test early, so later tests
    // keep the original locale.
    ~localeGuard_t() { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    std::string m_saved;
};

TEST_F(LShaderWriter, NumbersUseAPointInEveryLocale) {
    localeGuard_t guard;
    // The test stops if no locale with a comma decimal separator can be set, because the check
    // would then prove nothing.
    ASSERT_NE(SetCommaDecimalLocale(LC_ALL), nullptr);

    CShaderStageFixed* stage = shaders()->CreateShader("numbers")->AddFixedStage();
    // These values would print as "0,5" and "-1234,25" under a comma locale if the writer followed
    // the process locale.
    stage->m_alphaRef = 0.5f;
    stage->m_flareParams[0] = -1234.25f;
    const std::string text = Save();
    EXPECT_NE(text.find("alphaFunc = {GEQUAL, 0.500000},"), std::string::npos) << text;
    EXPECT_NE(text.find("flareParams = {-1234.250000, 0.000000, 0.000000},"), std::string::npos);
    Reload();
    EXPECT_EQ(Find("numbers")->m_fixedStages[0]->m_alphaRef, 0.5f);
    EXPECT_EQ(Find("numbers")->m_fixedStages[0]->m_flareParams[0], -1234.25f);
}

// Infinities and NaN are written as the expressions (1/0), (-1/0) and (0/0), which the reader
// evaluates back. The largest finite float magnitude here stays an ordinary number.
TEST_F(LShaderWriter, InfinitiesAndNaNAreWrittenAsExpressionsThatReadBack) {
    CShaderStageFixed* stage = shaders()->CreateShader("odd")->AddFixedStage();
    stage->m_alphaRef = std::numeric_limits<float>::infinity();
    stage->m_flareParams[0] = -std::numeric_limits<float>::infinity();
    stage->m_flareParams[1] = std::numeric_limits<float>::quiet_NaN();
    stage->m_flareParams[2] = 3.4e38f;
    const std::string text = Save();
    EXPECT_NE(text.find("alphaFunc = {GEQUAL, (1/0)},"), std::string::npos) << text;
    // Only the leading digit of 3.4e38 is checked; the read-back below checks that its full value
    // survives.
    EXPECT_NE(text.find("flareParams = {(-1/0), (0/0), 3"), std::string::npos) << text;
    Reload();
    const CShaderStageFixed* read = Find("odd")->m_fixedStages[0];
    EXPECT_EQ(read->m_alphaRef, std::numeric_limits<float>::infinity());
    EXPECT_EQ(read->m_flareParams[0], -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(read->m_flareParams[1]));
    EXPECT_EQ(read->m_flareParams[2], 3.4e38f);
}

// A value that matches no known key raises a report and is still written as a number, so nothing
// is silently dropped. The reader then refuses those entries and keeps the stage defaults for
// them.
TEST_F(LShaderWriter, ValuesWithoutAKeyAreReportedAndWrittenAsNumbers) {
    CShaderStageFixed* stage = shaders()->CreateShader("bad")->AddFixedStage();
    // 0x1234 is 4660 in decimal, the number expected in the cullFace line.
    stage->m_cullFace = 0x1234;
    stage->m_rgbGen = 9;
    CShaderStageGLSL* glsl = Find("bad")->AddGLSLStage();
    // The constant 77 matches no uniform key, so the writer writes it as the quoted text "77".
    glsl->AddUniform("c", 0, nullptr, 0)->constant = 77;
    const std::string text = Save();
    // The report must come from the writer's source file, with the exact message of the key
    // lookup.
    EXPECT_TRUE(HasAssertReport(Log(), "key", "lshaderwriter.cpp",
                                "CLShaderLoader::ValueToKey - Unable to match value to a key!"))
        << Log();
    EXPECT_TRUE(HasAssertReport(
        Log(), "key", "lshaderwriter.cpp",
        "CLShaderLoader::UniformValueToKey - Unable to match uniform value to a key!"));
    EXPECT_NE(text.find("\t\t\tcullFace = 4660,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\t\trgbGen = {9};\n"), std::string::npos);
    EXPECT_NE(text.find("{\"c\", \"77\"},\n"), std::string::npos);
    // The reader refuses them by name; the rest of the stage is read.
    shaders()->Shutdown();
    shaders()->Init();
    ASSERT_TRUE(CLShaderLoader::LoadFile(path.c_str()));
    EXPECT_TRUE(LogHas(CommandError("Incorrect parameter type.", "cullFace", "bad")));
    EXPECT_TRUE(LogHas(CommandError("Incorrect parameter type.", "rgbGen", "bad")));
    EXPECT_TRUE(LogHas(CommandError("Incorrect parameter type.", "uniforms", "bad")));
    // The refused cullFace leaves the default, so the stage is still read.
    EXPECT_EQ(Find("bad")->m_fixedStages[0]->m_cullFace, GLenum(GL_BACK));
}

// ---- Saving ------------------------------------------------------------------------------

TEST_F(LShaderWriter, FailedSaveReportsAndKeepsTheOldFile) {
    shaders()->CreateShader("a")->AddFixedStage();
    const std::string target = folder.Write("keep.lshader", "old content\n");
    // The true argument makes a folder, as the is_directory check below confirms. Saving onto it
    // must fail without removing it.
    const std::string dir = folder.Make("dir.lshader", true);
    // The parent folders do not exist, so the file cannot even be opened.
    const std::string missing = folder.Path() + "/no/such/folder/x.lshader";
    const std::pair<std::string, std::string> cases[] = {
        {dir, "^1Error: Unable to write " + dir + ": Is a directory.\n"},
        {missing, "^1Error: Unable to open file for writing: " + missing + ". No such file or directory.\n"}};
    for (const auto& c : cases) {
        ClearLog();
        EXPECT_FALSE(CLShaderLoader::SaveFile(c.first.c_str()));
        EXPECT_TRUE(LogHas(c.second)) << Log();
        // No "Wrote:" line may appear after a failed save.
        EXPECT_FALSE(LogHas("Wrote:"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir));

    // A write that fails half-way (the file size limit) leaves the old file.
    for (int i = 0; i < 200; ++i) shaders()->CreateShader(("s" + std::to_string(i)).c_str())->AddFixedStage();
    ClearLog();
    bool saved_ok = true;
    {
        // The limit lives only in this block, so the reads and listings that follow run without
        // it.
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        saved_ok = CLShaderLoader::SaveFile(target.c_str());
    }
    EXPECT_FALSE(saved_ok);
    EXPECT_TRUE(LogHas("^1Error: Unable to write " + target + ": File too large.\n")) << Log();
    // The old content is untouched, and the listing below shows that no partly written or
    // temporary file was left in the folder.
    EXPECT_EQ(ReadWholeFile(target), "old content\n");
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"dir.lshader", "keep.lshader"}));
}

TEST_F(LShaderWriter, SavingReplacesTheFileAndKeepsItsPermissions) {
    shaders()->CreateShader("a")->AddFixedStage();
    const std::string target = folder.Write("perm.lshader", "old\n");
    // An unusual mode (owner read/write, group read) shows whether the replacement file takes on
    // the old file's permissions.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    EXPECT_TRUE(CLShaderLoader::SaveFile(target.c_str()));
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_NE(ReadWholeFile(target).find("#shader a\n"), std::string::npos);
    // Only the target remains, so any file used while saving is gone afterwards.
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"perm.lshader"}));
}

// A target that is a symbolic link is written through: the link stays, its
// file gets the shaders. A link to nowhere is refused and stays as it was.
TEST_F(LShaderWriter, SavingThroughASymbolicLinkWritesItsTarget) {
    shaders()->CreateShader("a")->AddFixedStage();
    const std::string real = folder.Write("real/target.lshader", "old\n");
    const std::string link = folder.Path() + "/link.lshader";
    // The link target is relative, so it is resolved from the link's folder, which is the
    // temporary folder.
    ASSERT_EQ(symlink("real/target.lshader", link.c_str()), 0);
    EXPECT_TRUE(CLShaderLoader::SaveFile(link.c_str())) << Log();
    struct stat info;
    // lstat looks at the link itself: it must still be a link, not a regular file put in its
    // place.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_NE(ReadWholeFile(real).find("#shader a\n"), std::string::npos);

    const std::string dangling = folder.Path() + "/dangling.lshader";
    ASSERT_EQ(symlink("nowhere/x.lshader", dangling.c_str()), 0);
    ClearLog();
    // The dangling link's target folder does not exist, so the save fails with the same message as
    // a missing folder.
    EXPECT_FALSE(CLShaderLoader::SaveFile(dangling.c_str()));
    EXPECT_TRUE(LogHas("^1Error: Unable to open file for writing: " + dangling + ". No such file or directory.\n"))
        << Log();
    ASSERT_EQ(lstat(dangling.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    // "real" is the folder Write created for the target. The listing shows nothing new appeared
    // next to the links.
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"dangling.lshader", "link.lshader", "real"}));
}

TEST_F(LShaderWriter, ControlCharactersOfThePathDoNotBreakTheHeader) {
    shaders()->CreateShader("a")->AddFixedStage();
    // The file name contains newlines. If it were written raw into the "##" header, "#shader x"
    // would start a line of its own.
    path = folder.Make("two\n#shader x\nlines.lshader");
    ASSERT_TRUE(CLShaderLoader::SaveFile(path.c_str()));
    EXPECT_EQ(ReadWholeFile(path).find("\n#shader x"), std::string::npos);
    Reload();
    // No shader x is read, and shader a keeps its one stage, so the header stayed on one line.
    EXPECT_EQ(Find("x"), nullptr);
    EXPECT_EQ(Find("a")->m_numFixedStages, 1u);
}

// ---- Round trip --------------------------------------------------------------------------

// The text after the header line.
std::string Body(const std::string& text) { return text.substr(text.find('\n') + 1); }

// Where two long texts first differ, with some context (Google Test's own
// diff of texts this long takes too much memory).
std::string FirstDifference(const std::string& a, const std::string& b) {
    // at stops at the first differing byte, or at the end of the shorter text.
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // The context starts 80 bytes before the difference, or at 0. A difference at 200 shows bytes
    // 120 to 279 of each text.
    const size_t from = at > 80 ? at - 80 : 0;
    return "at " + std::to_string(at) + ":\n" + a.substr(from, 160) + "\n---\n" + b.substr(from, 160);
}

// The dump of every shader of the manager, compact, without the uniform
// fields the file does not hold: "intType" (integer values are written as
// numbers and read back as floats, which the dump prints alike) and
// "numElements" / "numComponents" (they come from the linked program; a
// file read back has one component per element until the program is
// resolved).
// The member of an object with this name; null when there is none.
jsonValue_t* Member(jsonValue_t& object, const char* name) {
    // Linear search; the first member with the name is returned.
    for (auto& member : object.members)
        if (member.first == name) return &member.second;
    return nullptr;
}

std::string DumpOfWrittenFields(const CShaderManager& manager) {
    // These fields are removed from each uniform of each GLSL stage before the comparison.
    static const char* const UNWRITTEN[] = {"intType", "numElements", "numComponents"};
    jsonValue_t root;
    std::string problem;
    // The dump is parsed so that fields can be removed by name instead of by editing text.
    EXPECT_TRUE(Json_Parse(Shader_DumpAllJSON(manager), root, &problem)) << problem;
    jsonValue_t* shaderList = Member(root, "shaders");
    // Without a "shaders" member the result is an empty string.
    if (!shaderList) return std::string();
    for (jsonValue_t& shader : shaderList->items) {
        jsonValue_t* stages = Member(shader, "glslStages");
        for (size_t s = 0; stages && s < stages->items.size(); ++s) {
            jsonValue_t* uniforms = Member(stages->items[s], "uniforms");
            for (size_t u = 0; uniforms && u < uniforms->items.size(); ++u) {
                auto& members = uniforms->items[u].members;
                // Erase-remove drops every member with this name, not just the first.
                for (const char* name : UNWRITTEN)
                    members.erase(std::remove_if(members.begin(), members.end(),
                                                 [name](const auto& m) { return m.first == name; }),
                                  members.end());
            }
        }
    }
    // The compact form makes the comparison a plain string equality.
    return Json_Compact(root);
}

// The editor makes the text of a large document a slice at a time: with
// the deadline always past, every call writes one shader more, and the
// slices together are the file Save writes (shaders left out included).
TEST_F(LShaderWriter, TextMadeInSlicesIsTheSavedFile) {
    // Forty generated shaders, plus one '$' name and one name with a space, both of which the
    // writer leaves out.
    constexpr int SHADERS = 40;
    CShaderGenerator generator(20261217);
    for (int i = 0; i < SHADERS; ++i)
        generator.Fill(*shaders()->CreateShader(generator.ShaderName(i).c_str()));
    shaders()->CreateShader("$default")->AddFixedStage();
    shaders()->CreateShader("a b")->AddFixedStage();
    const std::string saved = Save();

    CLShaderTextMaker maker(path.c_str());
    // A deadline already passed lets each Continue call do only its minimum, one shader, so the
    // slicing is as fine as it can be.
    const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    // The call in the loop condition that finishes is counted by starting at 1.
    unsigned calls = 1;
    while (!maker.Continue(past)) {
        ++calls;
        // Bounds the loop if Continue never reports completion.
        ASSERT_LE(calls, shaders()->GetShaderCount());
    }
    // There is one call per shader in the manager, including the two left out of the file: 42.
    EXPECT_EQ(calls, shaders()->GetShaderCount());
    const std::string sliced = maker.TakeText();
    // Plain == with FirstDifference instead of EXPECT_EQ, because Google Test's diff of texts this
    // long takes too much memory.
    EXPECT_TRUE(sliced == saved) << FirstDifference(sliced, saved);
    // SaveText must give the same text as well.
    EXPECT_TRUE(CLShaderLoader::SaveText(path.c_str()) == saved);
}

TEST_F(LShaderWriter, GeneratedShadersReadBackFieldByField) {
    constexpr int SHADERS = 300;
    constexpr unsigned SEED = 20240611;
    // A fixed seed makes every run generate the same shaders.
    CShaderGenerator generator(SEED);
    for (int i = 0; i < SHADERS; ++i)
        generator.Fill(*shaders()->CreateShader(generator.ShaderName(i).c_str()));
    // The dump is taken before saving, so the comparison covers the whole path from manager to
    // file and back.
    const std::string generated = DumpOfWrittenFields(*shaders());
    Save("first.lshader");
    Reload();
    // All 300 generated names are writable, so none are left out.
    ASSERT_EQ(shaders()->GetShaderCount(), static_cast<unsigned>(SHADERS));
    // Every written field reads back as it was.
    const std::string readBack = DumpOfWrittenFields(*shaders());
    EXPECT_TRUE(readBack == generated) << FirstDifference(readBack, generated);

    // The same shaders again, outside the manager, for comparison.
    CShaderGenerator again(SEED);
    // The calls follow the same order as in the first loop, so the same seed produces the same
    // shaders for a field-by-field comparison.
    for (int i = 0; i < SHADERS; ++i) {
        CShader expected;
        // Reset comes first, so the standalone shader starts from the same state as one from
        // CreateShader.
        expected.Reset();
        expected.SetName(again.ShaderName(i).c_str());
        again.Fill(expected);
        // Shader i of the reloaded manager is compared with generated shader i, which relies on
        // the reader keeping the file's order.
        const CShader* read = shaders()->GetShader(static_cast<unsigned>(i));
        ASSERT_NE(read, nullptr);
        ExpectSameShader(expected, *read);
        // Stops after the first shader that differs, so one fault does not flood the output.
        if (HasFailure()) break;
    }
    // Writing what was read and reading it again changes nothing more
    // (the first save differs only where uniforms were resolved).
    const std::string second = Save("second.lshader");
    Reload();
    const std::string third = Save("third.lshader");
    // Only the bodies are compared, because the header line holds each file's own path.
    EXPECT_TRUE(Body(third) == Body(second)) << FirstDifference(Body(third), Body(second));
}

}  // namespace
