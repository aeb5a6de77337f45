// ASCII ".shader" reader on real-world and hostile input: a script in a richer
// dialect, 10 MB lines, 100,000 nested braces, NUL and 0xFF bytes, binary
// garbage and mutated scripts. Every case must end with clear messages and
// with the later shaders of the file loaded.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "asciishader_fixture.h"
#include "fixtures/foreign_dialect_shader.h"

namespace {

// The data model's limits hold for every registered shader.
void ExpectWithinLimits() {
    // ASSERT on the stage count ends this check before the inner loop could index past the
    // fixed-stage array; no shader loaded here may have GLSL stages.
    CShaderManager* manager = CShaderManager::GetInstance();
    for (unsigned i = 0; i < manager->GetShaderCount(); ++i) {
        const CShader* shader = manager->GetShader(i);
        ASSERT_LE(shader->m_numFixedStages, SHADER_MAX_FIXED_STAGES);
        EXPECT_EQ(shader->m_numGLSLStages, 0u);
        for (unsigned s = 0; s < shader->m_numFixedStages; ++s)
            EXPECT_LE(shader->m_fixedStages[s]->m_numTCMod, STAGE_MAX_TCMODS);
    }
}

// A small deterministic generator, so that failures repeat.
struct lcg_t {
    // The arithmetic wraps modulo 2^32 through unsigned overflow; seed 1 gives state 1015568748 on
    // the first step.
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        // The low bits of a power-of-two generator repeat with short periods, so they are dropped;
        // the first value for seed 1 is 1015568748 >> 8 = 3967065.
        return state >> 8;
    }
};

// The leading "\n}\n}\n" closes any stage and body the input before it left open; SURVIVOR + 5
// skips those 5 characters when the input is already balanced.
const char* const SURVIVOR = "\n}\n}\nsurvivor\n{\n{\nmap s.tga\n}\n}\n";

class AsciiHostileTest : public AsciiReaderTest {
protected:
    // One stage mapping s.tga shows that reading recovered after the bad input and parsed the last
    // shader whole.
    void ExpectSurvivor() {
        const CShaderStageFixed* stage = Stage("survivor");
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->m_textureName, "s.tga");
        EXPECT_EQ(Shader("survivor")->m_numFixedStages, 1u);
    }
};

TEST_F(AsciiHostileTest, ForeignDialectScriptBecomesShadersAndReportsUnknownKeywords) {
    ASSERT_TRUE(Load(ForeignDialectShaderText(), "dialect.shader"));
    std::vector<std::string> names;
    for (unsigned i = 0; i < manager()->GetShaderCount(); ++i)
        names.push_back(manager()->GetShader(i)->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "mat/hull/plate_panel", "mat/fluids/green_ooze",
                         "mat/fx/gate_ring", "mat/sky/ember_dusk",
                         "props/lanterns/lantern_pane"}));
    // Unknown keywords are reported by their line and skipped; the rest of each shader still
    // loads.
    const std::vector<std::string> expected = {
        Error(MSG_UNKNOWN, 4),  Error(MSG_UNKNOWN, 5),  Error(MSG_UNKNOWN, 6),
        Error(MSG_UNKNOWN, 25), Error(MSG_UNKNOWN, 26), Error(MSG_UNKNOWN, 27),
        Error(MSG_UNKNOWN, 30), Error(MSG_UNKNOWN, 31), Error(MSG_UNKNOWN, 41),
        Error(MSG_UNKNOWN, 43), Error(MSG_UNKNOWN, 45), Error(MSG_INVALID, 47),
        Error(MSG_UNKNOWN, 53), Error(MSG_UNKNOWN, 54), Error(MSG_UNKNOWN, 55),
        Error(MSG_UNKNOWN, 56), Error(MSG_UNKNOWN, 57), Error(MSG_UNKNOWN, 62),
    };
    EXPECT_EQ(Errors(), expected);
    EXPECT_EQ(m_messages.back(), CountLine(5));

    const CShader* wall = Shader("mat/hull/plate_panel");
    ASSERT_EQ(wall->m_numFixedStages, 3u);
    EXPECT_EQ(wall->m_fixedStages[0]->m_textureName, "$bakedlight");
    EXPECT_EQ(wall->m_fixedStages[1]->m_blendSrc, static_cast<GLenum>(GL_DST_COLOR));
    EXPECT_EQ(wall->m_fixedStages[2]->m_textureName, "mat/hull/plate_panel_glow.tga");
    EXPECT_EQ(wall->m_fixedStages[2]->m_rgbGen, RGBGEN_WAVE);

    const CShader* slime = Shader("mat/fluids/green_ooze");
    EXPECT_TRUE(slime->m_translucent);
    ASSERT_EQ(slime->m_numFixedStages, 1u);
    EXPECT_FALSE(slime->m_fixedStages[0]->m_cull);
    EXPECT_EQ(slime->m_fixedStages[0]->m_numTCMod, 2u);
    EXPECT_EQ(slime->m_fixedStages[0]->m_blendDst, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));

    const CShaderStageFixed* ring = Stage("mat/fx/gate_ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->m_textureName, "$default");
    EXPECT_EQ(ring->m_blendDst, static_cast<GLenum>(GL_ONE));
    EXPECT_EQ(ring->m_tcGen, 0);

    const CShaderStageFixed* sky = Stage("mat/sky/ember_dusk");
    ASSERT_NE(sky, nullptr);
    ASSERT_EQ(sky->m_numTCMod, 2u);
    EXPECT_EQ(sky->m_tcMods[0].kind, TCMOD_SCALE);

    const CShaderStageFixed* lamp = Stage("props/lanterns/lantern_pane");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->m_lighting);
    EXPECT_EQ(lamp->m_wrapS, static_cast<GLenum>(GL_CLAMP));
    EXPECT_EQ(lamp->m_alphaFunc, static_cast<GLenum>(GL_GEQUAL));
    EXPECT_FALSE(lamp->m_alphaTest);
    EXPECT_EQ(lamp->m_depthFunc, static_cast<GLenum>(GL_EQUAL));
    EXPECT_EQ(lamp->m_tcGen, 1);
}

TEST_F(AsciiHostileTest, TenMegabyteLinesAreReadWhole) {
    // 10 << 20 is 10485760, the byte count in the expected name error.
    const size_t size = 10u << 20;
    std::string words;
    words.reserve(size);
    while (words.size() < size) words += "ab ";
    const std::string longName(size, 'n');
    ASSERT_TRUE(Load("big\n{\n{\nmap " + std::string(size, 'x') + "\n" + words + "\n}\n}\n" +
                     longName + "\n{\n}\n" + (SURVIVOR + 5)));
    const CShaderStageFixed* stage = Stage("big");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->m_textureName.size(), size);
    // The line of words is one unknown command; the long name is refused.
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], Error(MSG_UNKNOWN, 5));
    // The error quotes the first 40 bytes of the name followed by "...".
    EXPECT_EQ(errors[1], Error(("Shader name of 10485760 bytes is longer than 510 (" + std::string(40, 'n') + "...)").c_str(), 8));
    EXPECT_EQ(Shader(longName.c_str()), nullptr);
    // The name is not cut down to a shorter one and loaded either.
    EXPECT_EQ(Shader(longName.substr(0, SHADER_MAX_NAME_LENGTH - 1).c_str()), nullptr);
    ExpectSurvivor();
}

// Names over the limit are refused by name and line, never cut: two that
// share their first 511 bytes stay apart (both refused), and the rest of the
// file is read. The longest name a file may give is 510 bytes.
TEST_F(AsciiHostileTest, ShaderNamesOverTheLimitAreRefusedAndNeverMerged) {
    const std::string shared(511, 'p');
    const std::string longest(510, 'q');
    ASSERT_TRUE(Load(shared + "a\n{\n{\nmap $white\n}\n}\n" + shared + "b\n{\n}\n" + shared + "\n{\n}\n" +
                     longest + "\n{\n}\n" + (SURVIVOR + 5)));
    const std::string quoted = "(" + std::string(40, 'p') + "...)";
    const std::vector<std::string> expected = {
        Error(("Shader name of 512 bytes is longer than 510 " + quoted).c_str(), 1),
        Error(("Shader name of 512 bytes is longer than 510 " + quoted).c_str(), 7),
        Error(("Shader name of 511 bytes is longer than 510 " + quoted).c_str(), 10)};
    EXPECT_EQ(Errors(), expected);
    for (const std::string& name : {shared + "a", shared + "b", shared})
        EXPECT_EQ(Shader(name.c_str()), nullptr) << name.size();
    EXPECT_NE(Shader(longest.c_str()), nullptr);
    // The count line counts only accepted shaders: the 510-byte one and survivor.
    EXPECT_NE(std::find(m_messages.begin(), m_messages.end(), CountLine(2)), m_messages.end());
    ExpectSurvivor();
}

TEST_F(AsciiHostileTest, HundredThousandNestedBracesAreReportedLineByLine) {
    const int depth = 100000;
    std::string text = "deep\n";
    for (int i = 0; i < depth; ++i) text += "{\n";
    for (int i = 0; i < depth; ++i) text += "}\n";
    ASSERT_TRUE(Load(text + (SURVIVOR + 5)));
    // Line 2 opens the body, line 3 the stage; every further "{" is
    // misplaced. Two "}" close them; every further "}" is misplaced.
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 2u * (depth - 2));
    EXPECT_EQ(errors.front(), Error(MSG_BRACKET, 4));
    EXPECT_EQ(errors[depth - 3], Error(MSG_BRACKET, depth + 1));
    EXPECT_EQ(errors[depth - 2], Error(MSG_BRACKET, depth + 4));
    EXPECT_EQ(errors.back(), Error(MSG_BRACKET, 2 * depth + 1));
    EXPECT_EQ(Shader("deep")->m_numFixedStages, 1u);
    ExpectSurvivor();
}

TEST_F(AsciiHostileTest, NulAndFFBytesAreDroppedAndReadingGoesOn) {
    // The explicit length of 37 is needed because the literal holds NULs, where a C-string
    // constructor would stop.
    const std::string text("na\0me\n{\n{\nmap x\xffy\0z\n}\n}\n\xff\xff\nlater\n{\n}\n", 37);
    ASSERT_TRUE(Load(text));
    const CShaderStageFixed* stage = Stage("name");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->m_textureName, "xyz");
    EXPECT_NE(Shader("later"), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(m_messages.back(), CountLine(2));
}

TEST_F(AsciiHostileTest, BinaryGarbageIsSurvivedAndLaterShadersLoad) {
    // Twenty seeds of 64 KiB random bytes each; the SCOPED_TRACE names the seed whose bytes
    // failed.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        lcg_t random{seed};
        std::string garbage(64 * 1024, '\0');
        // & 0xFF keeps the low byte of the 24-bit value.
        for (char& byte : garbage) byte = static_cast<char>(random.Next() & 0xFF);
        ASSERT_TRUE(Load(garbage + SURVIVOR));
        ExpectWithinLimits();
        ExpectSurvivor();
    }
}

// Bytes of a real-world script inserted, deleted and replaced at random.
TEST_F(AsciiHostileTest, MutatedScriptsLoadWithinLimits) {
    const std::string original = ForeignDialectShaderText();
    // Braces, comment starts, line ends, blanks, digits, letters, a control byte and 0xFF; sizeof
    // - 1 leaves out the terminating NUL.
    const char alphabet[] = "{}/#\n\r\t 0-.9aezZ\x01\xff";
    lcg_t random{42};
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::string text = original;
        const int edits = 1 + static_cast<int>(random.Next() % 40);
        // The empty check keeps the modulo below from dividing by zero once deletions have emptied
        // the text.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random.Next() % text.size();
            const char byte = alphabet[random.Next() % (sizeof(alphabet) - 1)];
            switch (random.Next() % 3) {
            case 0: text.insert(at, 1, byte); break;
            case 1: text.erase(at, 1); break;
            default: text[at] = byte; break;
            }
        }
        // The closing braces at the start of SURVIVOR let survivor load after the mutated text.
        ASSERT_TRUE(Load(text + SURVIVOR));
        ExpectWithinLimits();
        ExpectSurvivor();
    }
}

}  // namespace
