// ASCII ".shader" reader: blocks and brackets, line building (comments,
// held slashes, character classes), line numbers in messages, shader
// commands and the overrides applied when a body closes, the count line,
// files that cannot be read.
#include <string>
#include <vector>

#include "asciishader_fixture.h"
#include "document/materials/asciishaderloader.h"

namespace {

// Pairs a reader message with the content line it should name. Each pair becomes text through
// Error, so a case's list must follow the order in which the reader reports.
struct errorAt_t {
    const char* message;
    int line;  // counts lines with content
};

// One whole file to load, with the shader list (in ShaderList's form) and the messages expected
// from it. The what text labels every failure of the case.
struct blockCase_t {
    const char* what;
    const char* text;
    std::vector<std::string> shaders;  // "name:fixed stages", in creation order
    std::vector<errorAt_t> errors;
};

// Lists the manager's shaders by index as the name, a colon and the stage count, so one comparison
// covers creation order, lowered names and stage counts. For example, textures/Wall with one stage
// becomes textures/wall:1.
std::vector<std::string> ShaderList() {
    std::vector<std::string> list;
    CShaderManager* manager = CShaderManager::GetInstance();
    for (unsigned i = 0; i < manager->GetShaderCount(); ++i) {
        const CShader* shader = manager->GetShader(i);
        list.push_back(std::string(shader->GetName()) + ":" + std::to_string(shader->m_numFixedStages));
    }
    return list;
}

TEST_F(AsciiReaderTest, BlocksAndBracketsBuildShadersAndStages) {
    const std::string seventeen = [] {
        std::string text = "many\n{\n";
        for (int i = 0; i < 17; ++i) text += "{\nmap t" + std::to_string(i) + "\n}\n";
        return text + "}\n";
    }();
    const blockCase_t cases[] = {
        {"name line then a brace line", "textures/Wall\n{\n{\nmap a.tga\n}\n}\n",
         {"textures/wall:1"}, {}},
        {"a brace on the name line opens nothing", "sa {\n{\n{\nmap t\n}\n}\n", {"sa:1"}, {}},
        {"a brace on the name line: the next name line begins another shader",
         "sa {\nsb\n{\n}\n", {"sa:0", "sb:0"}, {}},
        {"a second name line leaves the first shader empty", "sa\nsb\n{\n{\n}\n}\n",
         {"sa:0", "sb:1"}, {}},
        {"closing brace outside a shader", "}\nsa\n{\n}\n", {"sa:0"}, {{MSG_BRACKET, 1}}},
        {"opening brace inside a stage", "sa\n{\n{\n{\n}\n}\n", {"sa:1"}, {{MSG_BRACKET, 4}}},
        {"other single characters are ignored everywhere", "x\nsa\n{\n;\n{\n1\n}\n}\n",
         {"sa:1"}, {}},
        {"a one-character name line is a bracket line", "x\n{\n{\n}\n}\n", {}, {{MSG_STAGE, 3}}},
        {"a stage with no shader", "{\n{\nmap t\n}\n}\n", {}, {{MSG_STAGE, 2}}},
        {"a seventeenth stage", seventeen.c_str(), {"many:16"}, {{MSG_STAGE, 51}}},
        {"end of file inside a stage counts content lines only",
         "sa\n\n// comment\n{\n   \n{\nmap t\n", {"sa:1"}, {{MSG_END_OF_FILE, 5}}},
        {"end of file inside a body", "sa\n{\ncull none", {"sa:0"}, {{MSG_END_OF_FILE, 4}}},
        {"a second definition of a name replaces the first", "sa\n{\n{\n}\n}\nSA\n{\n}\n",
         {"sa:0"}, {}},
    };
    for (const blockCase_t& c : cases) {
        // The manager is a shared instance, so it is shut down and started again before each case.
        // Without this, shaders from earlier cases would appear in ShaderList.
        manager()->Shutdown();
        manager()->Init();
        // Load must succeed even when the text has errors: mistakes are reported as messages and
        // the rest of the file is still read.
        EXPECT_TRUE(Load(c.text)) << c.what;
        EXPECT_EQ(ShaderList(), c.shaders) << c.what;
        std::vector<std::string> expected;
        for (const errorAt_t& e : c.errors) expected.push_back(Error(e.message, e.line));
        EXPECT_EQ(Errors(), expected) << c.what;
    }
}

TEST_F(AsciiReaderTest, CommandsOfTheSeventeenthStageChangeNothing) {
    std::string text = "many\n{\n";
    for (int i = 0; i < 16; ++i) text += "{\n}\n";
    text += "{\nmap extra\nbogus\nblendfunc add\n}\n}\n";
    ASSERT_TRUE(Load(text));
    const CShader* shader = Shader("many");
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->m_numFixedStages, 16u);
    for (unsigned i = 0; i < 16; ++i) {
        EXPECT_EQ(shader->m_fixedStages[i]->m_textureName, "$default");
        EXPECT_EQ(shader->m_fixedStages[i]->m_blendDst, static_cast<GLenum>(GL_ZERO));
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{Error(MSG_STAGE, 35)});
}

// A single map line and the texture name it should give once comments, ignored and dropped bytes
// and upper case are dealt with. Both line tests share these cases.
struct lineCase_t {
    const char* what;
    std::string line;     // a map line inside a stage
    const char* texture;  // the texture name it gives
};

// In textures//a.tga the second slash starts a comment, leaving textures. In a/, high byte, /b the
// dropped byte vanishes before the slashes are paired, so they meet and a comment begins. In
// a/\x01/b the ignored byte keeps the slashes apart, so no comment starts, yet the byte is not
// copied, giving a//b.
const std::vector<lineCase_t>& LineCases() {
    static const std::vector<lineCase_t> cases = {
        {"two slashes start a comment", "map textures/a.tga // the wall", "textures/a.tga"},
        {"a number sign starts a comment", "map textures/a.tga # the wall", "textures/a.tga"},
        {"a number sign inside a word", "map textures/a#b.tga", "textures/a"},
        {"a double slash in a path", "map textures//a.tga", "textures"},
        {"single slashes stay", "map a/b/c/", "a/b/c/"},
        {"upper case is lowered", "MAP Textures/A.TGA", "textures/a.tga"},
        {"tabs and CR are blanks", "\tmap\ttextures/a.tga\t\r", "textures/a.tga"},
        {"the closing brace character is part of a word", "map a}b", "a}b"},
        {"tilde and control bytes are ignored", "map a~b\x01" "c\x7f" "d", "abcd"},
        {"a NUL byte is ignored", std::string("map a\0b", 7), "ab"},
        {"bytes from 0x80 are dropped", "map a\xe9" "b\xff" "c", "abc"},
        {"a dropped byte between slashes still makes a comment", "map a/\xe9/b", "a"},
        {"an ignored byte between slashes does not", "map a/\x01/b", "a//b"},
    };
    return cases;
}

TEST_F(AsciiReaderTest, LinesDropCommentsIgnoredBytesAndCase) {
    for (const lineCase_t& c : LineCases()) {
        ASSERT_TRUE(Load("sh\n{\n{\n" + c.line + "\n}\n}\n")) << c.what;
        const CShaderStageFixed* stage = Stage("sh");
        ASSERT_NE(stage, nullptr) << c.what;
        EXPECT_EQ(stage->m_textureName, c.texture) << c.what;
        EXPECT_EQ(Errors(), std::vector<std::string>{}) << c.what;
    }
}

// The reader takes the file in blocks: the same lines give the same words
// with a block ending before each of their bytes (a held slash, a comment or
// a dropped byte carries over into the next block).
TEST_F(AsciiReaderTest, LinesAreTheSameWhereverABlockEnds) {
    const std::string head = "sh\n{\n{\n";
    for (const lineCase_t& c : LineCases()) {
        for (size_t at = 0; at <= c.line.size() + 1; ++at) {
            // A comment line first, so that the block ends "at" bytes into the line.
            const size_t padding = ASCII_READ_BLOCK_SIZE - head.size() - at;
            // The comment line is padding bytes long: two slashes, padding minus 3 x characters
            // and a line end. Adding the head puts the line's first byte at ASCII_READ_BLOCK_SIZE
            // minus at, so byte at of the line starts the next block. at runs up to one past the
            // line's length, so the line end is also covered.
            const std::string text = "//" + std::string(padding - 3, 'x') + "\n" + head + c.line + "\n}\n}\n";
            ASSERT_TRUE(Load(text)) << c.what << ", block end at byte " << at;
            const CShaderStageFixed* stage = Stage("sh");
            ASSERT_NE(stage, nullptr) << c.what << ", block end at byte " << at;
            EXPECT_EQ(stage->m_textureName, c.texture) << c.what << ", block end at byte " << at;
            EXPECT_EQ(Errors(), std::vector<std::string>{}) << c.what << ", block end at byte " << at;
        }
    }
}

TEST_F(AsciiReaderTest, CommentLinesAndBlankLinesAreNotCounted) {
    const std::string text =
        "// header comment\n"
        "\n"
        "sa  // name\n"         // 1
        "# a whole comment\n"
        "{\n"                   // 2
        "  \t \r\n"
        "  // indented comment\n"
        "\x01\x02\n"            // ignored bytes only: no content
        "bogus\n"               // 3
        "}\n"                   // 4
        "// a comment ends at its line: the next line counts\n"
        "}\n";                  // 5
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(Errors(), (std::vector<std::string>{Error(MSG_UNKNOWN, 3), Error(MSG_BRACKET, 5)}));
}

// The text ends in sb with no line end. sb must still begin a shader, and the count line, the last
// message, names two shaders begun.
TEST_F(AsciiReaderTest, ALastLineWithoutLineEndIsRead) {
    ASSERT_TRUE(Load("sa\n{\n{\nmap t\n}\n}\nsb"));
    EXPECT_NE(Shader("sb"), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(m_messages.back(), CountLine(2));
}

struct shaderCommandCase_t {
    const char* line;  // a line of the body
    const char* error; // null: none
    // Expected stage fields after the body closes.
    GLenum cullFace;
    bool cull, depthTest, depthMask, lighting;
    // Expected shader flags.
    bool nonSolid, noDraw, occlude, translucent;
};

// The rows show separate effects. cull none and cull disable only switch culling off and leave the
// face at back. surfaceparm with an extra word fails as unknown. qer_ and editor_ lines pass
// silently, and a map line outside a stage is unknown.
TEST_F(AsciiReaderTest, ShaderCommandsSetFlagsAndOverridesForEveryStage) {
    const bool T = true, F = false;
    const GLenum BACK = GL_BACK, FRONT = GL_FRONT;
    const shaderCommandCase_t cases[] = {
        {"cull back", nullptr, BACK, T, T, T, T, F, F, T, F},
        {"cull front", nullptr, FRONT, T, T, T, T, F, F, T, F},
        {"cull none", nullptr, BACK, F, T, T, T, F, F, T, F},
        {"cull disable", nullptr, BACK, F, T, T, T, F, F, T, F},
        {"cull twosided", MSG_INVALID, BACK, T, T, T, T, F, F, T, F},
        {"cull", MSG_PARAMETERS, BACK, T, T, T, T, F, F, T, F},
        {"surfaceparm noclip", nullptr, BACK, T, T, T, T, T, F, T, F},
        {"surfaceparm nonsolid", nullptr, BACK, T, T, T, T, T, F, T, F},
        {"surfaceparm nodraw", nullptr, BACK, T, T, T, T, F, T, T, F},
        {"surfaceparm nodepthtest", nullptr, BACK, T, F, T, T, F, F, T, F},
        {"surfaceparm nodepthwrite", nullptr, BACK, T, T, F, T, F, F, T, F},
        {"surfaceparm nolight", nullptr, BACK, T, T, T, F, F, F, T, F},
        {"surfaceparm noocclude", nullptr, BACK, T, T, T, T, F, F, F, F},
        {"surfaceparm nodepthpass", nullptr, BACK, T, T, T, T, F, F, T, T},
        {"surfaceparm trans", nullptr, BACK, T, T, T, T, F, F, T, T},
        {"surfaceparm clanksteps", MSG_UNKNOWN, BACK, T, T, T, T, F, F, T, F},
        {"surfaceparm nolight extra", MSG_UNKNOWN, BACK, T, T, T, T, F, F, T, F},
        {"surfaceparm", MSG_UNKNOWN, BACK, T, T, T, T, F, F, T, F},
        {"qer_editorimage textures/a.tga", nullptr, BACK, T, T, T, T, F, F, T, F},
        {"qer_trans", nullptr, BACK, T, T, T, T, F, F, T, F},
        {"editor_anything 1 2 3", nullptr, BACK, T, T, T, T, F, F, T, F},
        {"bake_glow 100", MSG_UNKNOWN, BACK, T, T, T, T, F, F, T, F},
        {"map textures/a.tga", MSG_UNKNOWN, BACK, T, T, T, T, F, F, T, F},
    };
    for (const shaderCommandCase_t& c : cases) {
        // One stage before the command and one after: both get the overrides.
        ASSERT_TRUE(Load(std::string("sh\n{\n{\nmap a\n}\n") + c.line + "\n{\nmap b\n}\n}\n"));
        const CShader* shader = Shader("sh");
        ASSERT_NE(shader, nullptr) << c.line;
        ASSERT_EQ(shader->m_numFixedStages, 2u) << c.line;
        for (unsigned i = 0; i < 2; ++i) {
            const CShaderStageFixed* stage = shader->m_fixedStages[i];
            EXPECT_EQ(stage->m_cullFace, c.cullFace) << c.line;
            EXPECT_EQ(stage->m_cull, c.cull) << c.line;
            EXPECT_EQ(stage->m_depthTest, c.depthTest) << c.line;
            EXPECT_EQ(stage->m_depthMask, c.depthMask) << c.line;
            EXPECT_EQ(stage->m_lighting, c.lighting) << c.line;
        }
        EXPECT_EQ(shader->m_nonSolid, c.nonSolid) << c.line;
        EXPECT_EQ(shader->m_noDraw, c.noDraw) << c.line;
        EXPECT_EQ(shader->m_occlude, c.occlude) << c.line;
        EXPECT_EQ(shader->m_translucent, c.translucent) << c.line;
        const std::vector<std::string> expected =
            c.error ? std::vector<std::string>{Error(c.error, 6)} : std::vector<std::string>{};
        EXPECT_EQ(Errors(), expected) << c.line;
    }
}

TEST_F(AsciiReaderTest, OverridesApplyOnlyWhenTheBodyCloses) {
    // depthwrite after nodepthwrite: the last word wins.
    ASSERT_TRUE(Load("sa\n{\nsurfaceparm nodepthwrite\nsurfaceparm depthwrite\n{\n}\n}\n"
                     "sb\n{\nsurfaceparm nolight\n}\n"
                     "sc\n{\n{\n}\n}\n"
                     "sd\n{\nsurfaceparm nolight\ncull none\n{\n}\n"));
    ASSERT_NE(Stage("sa"), nullptr);
    EXPECT_TRUE(Stage("sa")->m_depthMask);
    // The overrides of sb do not reach sc.
    ASSERT_NE(Stage("sc"), nullptr);
    EXPECT_TRUE(Stage("sc")->m_lighting);
    // sd is never closed: its stage keeps its defaults.
    ASSERT_NE(Stage("sd"), nullptr);
    EXPECT_TRUE(Stage("sd")->m_lighting);
    EXPECT_TRUE(Stage("sd")->m_cull);
    EXPECT_EQ(Errors(), std::vector<std::string>{Error(MSG_END_OF_FILE, 23)});
}

// Redefining the name from another file, in other case, must reuse the same CShader. It must clear
// the first definition's nodraw flag and second stage rather than add a shader.
TEST_F(AsciiReaderTest, ReloadingAShaderResetsItsStagesAndFlags) {
    ASSERT_TRUE(Load("sa\n{\nsurfaceparm nodraw\n{\n}\n{\n}\n}\n"));
    CShader* first = Shader("sa");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->m_noDraw);
    ASSERT_TRUE(Load("SA\n{\n{\nmap again\n}\n}\n", "other.shader"));
    EXPECT_EQ(Shader("sa"), first);
    EXPECT_EQ(first->m_numFixedStages, 1u);
    EXPECT_FALSE(first->m_noDraw);
    EXPECT_EQ(first->m_fixedStages[0]->m_textureName, "again");
    EXPECT_EQ(manager()->GetShaderCount(), 1u);
}

// sb is counted although it never gets a body, so three shaders begin. A file holding only a
// comment and a blank line must leave no message at all, not a count of zero.
TEST_F(AsciiReaderTest, CountLineNamesTheFileAndTheShadersBegun) {
    ASSERT_TRUE(Load("sa\n{\n}\nsb\nsc\n{\n}\n"));
    ASSERT_FALSE(m_messages.empty());
    EXPECT_EQ(m_messages.back(), CountLine(3));

    ASSERT_TRUE(Load("// nothing but a comment\n\n"));
    EXPECT_EQ(m_messages, std::vector<std::string>{});
}

TEST_F(AsciiReaderTest, FilesThatCannotBeReadAreReportedAndLoadNothing) {
    const std::string missing = m_folder.Path() + "/missing.shader";
    EXPECT_FALSE(LoadPath(missing));
    EXPECT_EQ(m_messages,
              std::vector<std::string>{"^1Error: Unable to load shader file " + missing + ".\n"});

    // A folder opens on this system but cannot be read.
    const std::string folder = m_folder.Make("folder.shader", true);
    EXPECT_FALSE(LoadPath(folder));
    EXPECT_EQ(m_messages,
              std::vector<std::string>{"^1Error: Unable to load shader file " + folder + ".\n"});
    EXPECT_EQ(manager()->GetShaderCount(), 0u);
}

// With the shader loader cleared, loading fails and defines nothing. After Init, a file with an
// upper-case extension is read, so the extension is matched without regard to case.
TEST_F(AsciiReaderTest, ManagerInitRegistersTheReaderForShaderFiles) {
    manager()->SetLoader("shader", nullptr);
    EXPECT_FALSE(Load("sa\n{\n}\n"));
    EXPECT_EQ(Shader("sa"), nullptr);
    manager()->Init();
    EXPECT_TRUE(Load("sa\n{\n}\n", "upper.SHADER"));
    EXPECT_NE(Shader("sa"), nullptr);
}

}  // namespace
