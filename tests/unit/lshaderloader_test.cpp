// .lshader reader: file structure and blocks, the sandboxed bodies, every
// stage key with its accepted and refused values, GLSL textures and
// uniforms, and messages with their places.
//
// Sections: file structure; running blocks; fixed stage keys; GLSL stage
// keys; lists and limits.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <string>

#include "lshader_fixture.h"

namespace {

using LShaderReader = LShaderTest;

// Shared openings of the per-command reports. CommandError adds the command and the shader to
// them.
const char* const INCORRECT = "Incorrect parameter type.";
const char* const UNRECOGNIZED = "Unrecognized command.";
const char* const TABLE_EXPECTED = "Table expected.";

std::string Block(const std::string& name, const std::string& body) {
    return "#shader " + name + "\n" + body + "\n#endshader\n";
}

// ---- File structure ------------------------------------------------------------

TEST_F(LShaderReader, CommentAndEmptyFixedListMakeOneShaderWithoutStages) {
    // The comment line outside a block is ignored. "Rock" is looked up and stored as "rock", so
    // names are compared in lower case.
    ASSERT_TRUE(LoadText("// materials\n#shader Rock\nfixed = {}\n#endshader\n"));
    CShader* rock = Find("rock");
    ASSERT_NE(rock, nullptr);
    EXPECT_STREQ(rock->GetName(), "rock");
    EXPECT_EQ(rock->m_numFixedStages, 0u);
    EXPECT_EQ(rock->m_numGLSLStages, 0u);
    // The summary line names the file and counts the blocks parsed; its colour codes are part of
    // the expected text.
    EXPECT_TRUE(LogHas(" ^5- ^15Shader: ^13" + path + "^15, 1 shader(s) parsed.^15\n"));
    EXPECT_EQ(LogCount("Error"), 0) << Log();
}

TEST_F(LShaderReader, OnlyWordLinesOpenAndCloseBlocks) {
    const std::string text =
        "## header line\n"
        "#shader a b\n"             // three words: not a block
        "fixed = {{}}\n"
        "#endshader\n"              // outside a block: ignored
        "   #SHADER   Mixed\t\n"    // case-insensitive, blanks around words
        "fixed = {{}, {}}\n"
        "#shader inner\n"           // inside a block: body text
        "#endshader extra\n"        // two words: body text
        "#ENDSHADER\n";
    ASSERT_TRUE(LoadText(text));
    EXPECT_EQ(Find("a"), nullptr);
    CShader* mixed = Find("mixed");
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->m_numFixedStages, 0u);  // the body does not compile
    EXPECT_TRUE(LogHas(LineError("Scripting error occured during shader parsing", 9)));
    EXPECT_EQ(Find("inner"), nullptr);
    // Only "mixed" counts; neither "a" nor "inner" was ever a block.
    EXPECT_TRUE(LogHas(", 1 shader(s) parsed."));
}

TEST_F(LShaderReader, CommentsBlanksAndDroppedBytesShapeTheLines) {
    const std::string text =
        "#shader a // the name ends here\n"
        "fixed = {{ texMap = \"x/y\" }} // a comment\n"
        "\t   \n"
        "//\n"
        "\x01#end\x7Fshader~\n"  // control bytes, DEL and "~" are dropped
        "#shader b\n"
        "fixed = {{ texMap = \"caf\xC3\xA9/\xFF\x80\" }}\n"  // high bytes are dropped, 0xFF too
        "#endshader";  // no line break at the end
    ASSERT_TRUE(LoadText(text));
    ASSERT_NE(Find("a"), nullptr);
    ASSERT_EQ(Find("a")->m_numFixedStages, 1u);
    EXPECT_EQ(Find("a")->m_fixedStages[0]->m_textureName, "x/y");
    ASSERT_NE(Find("b"), nullptr);
    ASSERT_EQ(Find("b")->m_numFixedStages, 1u);
    // "caf" keeps its ASCII bytes. Both bytes of the é and the bytes 0xFF and 0x80 are dropped,
    // leaving "caf/".
    EXPECT_EQ(Find("b")->m_fixedStages[0]->m_textureName, "caf/");
    EXPECT_TRUE(LogHas(", 2 shader(s) parsed."));
}

TEST_F(LShaderReader, DoubleSlashInAStringStartsAComment) {
    ASSERT_TRUE(LoadText(Block("a", "fixed = {{ texMap = \"a//b\" }}")));
    EXPECT_EQ(Find("a")->m_numFixedStages, 0u);
    EXPECT_TRUE(LogHas(LineError("Scripting error occured during shader parsing", 3)));
}

TEST_F(LShaderReader, NulAndFFBytesAreDroppedAndReadingGoesOn) {
    std::string text = Block("first", "fixed = {{}}");
    // The explicit length of 16 keeps the NUL byte in the std::string. Once the NUL is dropped,
    // the line reads "#shader second".
    text += std::string("#sha\0der second\n", 16) + "fixed = {{}, {}}\n#endshader\n";
    // If 0xFF were taken as end of file, "third" would never load; the count of 3 below depends on
    // reading past it.
    text += "\xFF\xFF // 0xFF does not end the file\n";
    text += Block("third", "fixed = {{}}");
    ASSERT_TRUE(LoadText(text));
    ASSERT_NE(Find("second"), nullptr);
    EXPECT_EQ(Find("second")->m_numFixedStages, 2u);
    ASSERT_NE(Find("third"), nullptr);
    EXPECT_EQ(Find("third")->m_numFixedStages, 1u);
    EXPECT_TRUE(LogHas(", 3 shader(s) parsed."));
}

TEST_F(LShaderReader, UnclosedBlockIsReportedAtTheLastLineAndNotRun) {
    ASSERT_TRUE(LoadText("#shader a\n\nfixed = {{}}\n\n"));
    EXPECT_TRUE(LogHas(LineError("Unexpected end of file, shader not closed", 4)));
    ASSERT_NE(Find("a"), nullptr);
    EXPECT_EQ(Find("a")->m_numFixedStages, 0u);
}

// Names over the limit are refused by name and line, never cut: two that
// share their first 511 bytes stay apart (both refused, their blocks not
// run), and the rest of the file is read. 510 bytes is the longest name.
TEST_F(LShaderReader, ShaderNamesOverTheLimitAreRefusedAndNeverMerged) {
    const std::string shared(511, 'p');
    const std::string longest(510, 'q');
    const std::string text = Block(shared + "a", "fixed = {{}}") + Block(shared + "b", "fixed = {{}, {}}") +
                             Block(shared, "fixed = {{}}") + Block(longest, "fixed = {{}}") +
                             Block("after", "fixed = {{}}");
    ASSERT_TRUE(LoadText(text));
    // Each refusal quotes only the first 40 bytes of the name, followed by "...".
    const std::string quoted = "(" + std::string(40, 'p') + "...)";
    EXPECT_TRUE(LogHas(LineError(("Shader name of 512 bytes is longer than 510 " + quoted).c_str(), 1))) << Log();
    EXPECT_TRUE(LogHas(LineError(("Shader name of 512 bytes is longer than 510 " + quoted).c_str(), 4)));
    EXPECT_TRUE(LogHas(LineError(("Shader name of 511 bytes is longer than 510 " + quoted).c_str(), 7)));
    EXPECT_FALSE(LogHas("Assert Failed")) << Log();
    // Only the 510-byte name and "after" exist; none of the three refused names was stored, even
    // cut short.
    EXPECT_EQ(shaders()->GetShaderCount(), 2u);
    ASSERT_NE(Find(longest.c_str()), nullptr);
    EXPECT_EQ(Find(longest.c_str())->m_numFixedStages, 1u);
    ASSERT_NE(Find("after"), nullptr);
    EXPECT_TRUE(LogHas(", 2 shader(s) parsed."));
}

TEST_F(LShaderReader, SecondBlockOfANameWithStagesIsSkipped) {
    const std::string text = Block("twin", "fixed = {{}, {}}") +
                             Block("twin", "fixed = {{}}\nglsl = {{}}") +
                             Block("empty", "fixed = {}") + Block("EMPTY", "fixed = {{}}");
    ASSERT_TRUE(LoadText(text));
    EXPECT_TRUE(LogHas(LineError("A shader with this name already exists", 4)));
    EXPECT_EQ(LogCount("A shader with this name already exists"), 1);
    EXPECT_EQ(Find("twin")->m_numFixedStages, 2u);
    EXPECT_EQ(Find("twin")->m_numGLSLStages, 0u);
    // The first "empty" built no stage: the second block rebuilds it.
    EXPECT_EQ(Find("empty")->m_numFixedStages, 1u);
    // Two shaders exist, yet three blocks are counted as parsed: the refused twin is not counted.
    EXPECT_EQ(shaders()->GetShaderCount(), 2u);
    EXPECT_TRUE(LogHas(", 3 shader(s) parsed."));
}

TEST_F(LShaderReader, ABlockResetsAnExistingShaderWithoutStages) {
    // A shader created beforehand with no stages is reused by the block: the pointer stays the
    // same, and its earlier m_noDraw setting is cleared.
    CShader* shader = shaders()->CreateShader("lit");
    shader->m_noDraw = true;
    ASSERT_TRUE(LoadText(Block("lit", "fixed = {{}}")));
    EXPECT_EQ(Find("lit"), shader);
    EXPECT_FALSE(shader->m_noDraw);
    EXPECT_EQ(shader->m_numFixedStages, 1u);
}

TEST_F(LShaderReader, MissingFileAndFolderAreReported) {
    const std::string missing = folder.Path() + "/missing.lshader";
    // A path that does not exist gives the "open" message. A directory named like a shader file
    // opens but cannot be read, and gives the "read" message. Neither prints the summary line.
    EXPECT_FALSE(CLShaderLoader::LoadFile(missing.c_str()));
    EXPECT_TRUE(LogHas("Unable to open shader file " + missing + ".\n"));
    const std::string dir = folder.Make("dir.lshader", true);
    EXPECT_FALSE(CLShaderLoader::LoadFile(dir.c_str()));
    EXPECT_TRUE(LogHas("Unable to read shader file " + dir + ".\n"));
    EXPECT_FALSE(LogHas("parsed"));
}

TEST_F(LShaderReader, ShaderManagerHandsLShaderFilesToThisReader) {
    // The manager's LoadFile receives a mixed-case ".LShader" name and still passes it to this
    // reader.
    path = folder.Write("walls.LShader", Block("wall", "fixed = {{}}"));
    EXPECT_TRUE(shaders()->LoadFile(path.c_str()));
    ASSERT_NE(Find("wall"), nullptr);
    EXPECT_EQ(Find("wall")->m_numFixedStages, 1u);
}

// ---- Running blocks --------------------------------------------------------------

TEST_F(LShaderReader, SyntaxErrorIsReportedWithItsFileLineAndTheNextBlockLoads) {
    const std::string text =
        "#shader broken\n"   // line 1
        "fixed =\n"          // line 2
        "\n"                 // line 3: skipped, still counted
        "// comment\n"       // line 4
        "{ { = } }\n"        // line 5: the error
        "#endshader\n"       // line 6
        "#shader fine\n"
        "fixed = {{}}\n"
        "#endshader\n";
    ASSERT_TRUE(LoadText(text));
    EXPECT_TRUE(LogHas(LineError("Scripting error occured during shader parsing", 6)));
    // Lua's message names the block and the line inside it: 1 + 4 = 5.
    EXPECT_TRUE(LogHas("test.lshader (#shader at line 1):4:")) << Log();
    EXPECT_EQ(Find("broken")->m_numFixedStages, 0u);
    EXPECT_EQ(Find("fine")->m_numFixedStages, 1u);
    EXPECT_TRUE(LogHas(", 2 shader(s) parsed."));
}

TEST_F(LShaderReader, RuntimeErrorIsReportedByTheScriptHostOnly) {
    // "fixed" is assigned before print fails at run time, yet "a" ends with no stages. A body that
    // fails while running leaves none of its values applied.
    ASSERT_TRUE(LoadText(Block("a", "fixed = {{}}\nprint(\"library\")") + Block("b", "fixed = {{}}")));
    EXPECT_TRUE(LogHas("LUA script error occured."));
    EXPECT_TRUE(LogHas("global 'print'"));
    EXPECT_FALSE(LogHas("Scripting error occured during shader parsing"));
    EXPECT_FALSE(LogHas("shutting down"));  // not the fatal path while a file is read
    EXPECT_EQ(Find("a")->m_numFixedStages, 0u);
    EXPECT_EQ(Find("b")->m_numFixedStages, 1u);
    EXPECT_TRUE(scripts()->m_errorsFatal);  // set again after the file
}

TEST_F(LShaderReader, ABlockSeesOnlyTheKeyConstants) {
    const std::string body =
        "fixed = {{ cullFace = FRONT_AND_BACK, depthFunc = GREATER,\n"
        "  texMap = type(string) .. tostring(Console_Print) .. tostring(true) }}";
    // The block's environment holds only the key constants. Calling "type" calls nil, the body
    // fails, and none of its keys is read.
    ASSERT_TRUE(LoadText(Block("a", body)));
    // type is not visible: the call fails and nothing is read.
    EXPECT_EQ(Find("a")->m_numFixedStages, 0u);
    EXPECT_TRUE(LogHas("global 'type'"));

    ASSERT_TRUE(LoadText(Block("b", "fixed = {{ cullFace = FRONT_AND_BACK, depthFunc = GREATER,"
                                    " stencilTest = string == nil and Console_Print == nil }}")));
    ASSERT_EQ(Find("b")->m_numFixedStages, 1u);
    const CShaderStageFixed* stage = Find("b")->m_fixedStages[0];
    EXPECT_EQ(stage->m_cullFace, static_cast<GLenum>(GL_FRONT_AND_BACK));
    EXPECT_EQ(stage->m_depthFunc, static_cast<GLenum>(GL_GREATER));
    // A boolean is not a number: the key is refused.
    EXPECT_TRUE(LogHas(CommandError(INCORRECT, "stencilTest", "b")));
}

TEST_F(LShaderReader, BlocksDoNotShareGlobals) {
    ASSERT_TRUE(LoadText(Block("a", "fixed = {{}}\nshared = {{}, {}}") +
                         Block("b", "fixed = shared")));
    EXPECT_EQ(Find("a")->m_numFixedStages, 1u);
    EXPECT_EQ(Find("b")->m_numFixedStages, 0u);
    EXPECT_TRUE(LogHas(LineError("No fixed path defined for shader", 7)));
}

TEST_F(LShaderReader, GlslWithoutFixedReportsNoFixedPathAndReadsNothing) {
    // A block with only "glsl" reports that no fixed path is defined, and its GLSL list is not
    // read either.
    ASSERT_TRUE(LoadText(Block("a", "glsl = {{}}")));
    EXPECT_TRUE(LogHas(LineError("No fixed path defined for shader", 3)));
    EXPECT_EQ(Find("a")->m_numGLSLStages, 0u);
}

TEST_F(LShaderReader, BodyCannotReachTheRealGlobals) {
    const std::string escape = "fixed = {}\nend Console_Print(\"ESCAPED\") function lshaderEscape()";
    ASSERT_TRUE(LoadText(Block("a", escape) + Block("b", "fixed = {{}}")));
    EXPECT_FALSE(LogHas("ESCAPED")) << Log();
    EXPECT_TRUE(LogHas(LineError("Scripting error occured during shader parsing", 4)));
    lua_State* L = scripts()->GetState();
    EXPECT_EQ(lua_getglobal(L, "lshaderEscape"), LUA_TNIL);
    EXPECT_EQ(lua_getglobal(L, "lshaderLoaderTempFunc"), LUA_TNIL);
    // Both lua_getglobal calls push a value; popping two keeps the stack as it was for the
    // fixture.
    lua_pop(L, 2);
    EXPECT_EQ(Find("b")->m_numFixedStages, 1u);
}

TEST_F(LShaderReader, TheStackIsLeftAsItWas) {
    lua_State* L = scripts()->GetState();
    const int top = lua_gettop(L);
    // Covers nested tables, a syntax error, a GLSL list without fixed, and a run-time error. The
    // stack top must come back unchanged after each kind.
    ASSERT_TRUE(LoadText(Block("a", "fixed = {{ tcMod = {{TCMOD_ROTATE, 1}, 5} }}\n"
                                    "glsl = {{ uniforms = {{\"u\", {1}, {2}}, {3}} }}") +
                         Block("b", "syntax error") + Block("c", "glsl = {}") +
                         Block("d", "x = nil + 1")));
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LShaderReader, RestartedScriptHostGetsTheConstantsAgain) {
    // Re-initialising the script host must not lose the key constants: FRONT must still resolve
    // when the next file is read.
    scripts()->Init();
    ASSERT_TRUE(LoadText(Block("a", "fixed = {{ cullFace = FRONT }}")));
    ASSERT_EQ(Find("a")->m_numFixedStages, 1u);
    EXPECT_EQ(Find("a")->m_fixedStages[0]->m_cullFace, static_cast<GLenum>(GL_FRONT));
}

TEST_F(LShaderReader, StoppedScriptHostIsReported) {
    // With the script host stopped, LoadFile returns false and creates no shader from the file.
    scripts()->Shutdown();
    path = folder.Write("a.lshader", Block("a", "fixed = {{}}"));
    EXPECT_FALSE(CLShaderLoader::LoadFile(path.c_str()));
    EXPECT_TRUE(LogHas("ScriptManager not initialized."));
    EXPECT_EQ(Find("a"), nullptr);
}

// ---- Fixed stage keys ------------------------------------------------------------

struct stageCase_t {
    // The body of the single fixed stage, written inside "fixed = {{ ... }}".
    const char* entry;    // the text inside the stage table
    // When set, the report for this key must say the parameter type is incorrect. When null, no
    // "Error" line may appear.
    const char* refused;  // the command reported as incorrect, or null
    // May be null. It runs on refused cases too, to show what value the stage holds after a
    // refusal.
    std::function<void(const CShaderStageFixed&)> check;
};

// One key per case, each read into a fresh shader "s" with exactly one fixed stage. A refused key
// still leaves that stage in place.
const stageCase_t FIXED_CASES[] = {
    {"blendFunc = ADD", nullptr,
     [](const CShaderStageFixed& s) {
         // ADD sets both blend factors to GL_ONE.
         EXPECT_EQ(s.m_blendSrc, GLenum(GL_ONE));
         EXPECT_EQ(s.m_blendDst, GLenum(GL_ONE));
         // The category value is compared as given; it differs between ADD (1) and the {ZERO,
         // SRC_COLOR} pair (3).
         EXPECT_EQ(s.m_blendCategory, 1);
     }},
    {"blendFunc = BLEND", nullptr,
     [](const CShaderStageFixed& s) {
         EXPECT_EQ(s.m_blendSrc, GLenum(GL_SRC_ALPHA));
         EXPECT_EQ(s.m_blendDst, GLenum(GL_ONE_MINUS_SRC_ALPHA));
     }},
    {"blendFunc = {ZERO, SRC_COLOR}", nullptr,
     [](const CShaderStageFixed& s) {
         EXPECT_EQ(s.m_blendSrc, GLenum(GL_ZERO));
         EXPECT_EQ(s.m_blendCategory, 3);
     }},
    {"blendFunc = {SRC_ALPHA_SATURATE, 1}", nullptr,
     [](const CShaderStageFixed& s) { EXPECT_EQ(s.m_blendSrc, GLenum(GL_SRC_ALPHA_SATURATE)); }},
    {"blendFunc = {ONE}", "blendFunc",
     [](const CShaderStageFixed& s) { EXPECT_EQ(s.m_blendDst, GLenum(GL_ZERO)); }},
    {"blendFunc = {ONE, ONE, ONE}", "blendFunc", nullptr},
    {"blendFunc = {LEQUAL, ONE}", "blendFunc", nullptr},
    {"blendFunc = KEEP", "blendFunc", nullptr},
    {"alphaTest = TRUE", nullptr, [](const CShaderStageFixed& s) { EXPECT_TRUE(s.m_alphaTest); }},
    {"alphaTest = 1.75", nullptr, [](const CShaderStageFixed& s) { EXPECT_TRUE(s.m_alphaTest); }},
    {"alphaTest = 2", "alphaTest", [](const CShaderStageFixed& s) { EXPECT_FALSE(s.m_alphaTest); }},
    {"alphaTest = \"1\"", "alphaTest", nullptr},
    {"alphaFunc = {GREATER, 0.5}", nullptr,
     [](const CShaderStageFixed& s) {
         // alphaFunc stores the function and the reference only.
         EXPECT_EQ(s.m_alphaFunc, GLenum(GL_GREATER));
         EXPECT_FLOAT_EQ(s.m_alphaRef, 0.5f);
         EXPECT_FALSE(s.m_alphaTest);  // the switch is not touched
     }},
    {"alphaFunc = {ONE, 0.5}", "alphaFunc", nullptr},
    {"alphaFunc = {LESS}", "alphaFunc", nullptr},
    {"depthTest = FALSE", nullptr, [](const CShaderStageFixed& s) { EXPECT_FALSE(s.m_depthTest); }},
    {"depthFunc = 0", nullptr,
     [](const CShaderStageFixed& s) {
         // A depth function of 0 switches the depth test off and leaves the function at GL_LEQUAL
         // rather than storing 0.
         EXPECT_FALSE(s.m_depthTest);
         EXPECT_EQ(s.m_depthFunc, GLenum(GL_LEQUAL));
     }},
    {"depthFunc = EQUAL", nullptr,
     [](const CShaderStageFixed& s) { EXPECT_EQ(s.m_depthFunc, GLenum(GL_EQUAL)); }},
    {"depthFunc = ONE", "depthFunc", nullptr},
    {"depthMask = FALSE", nullptr, [](const CShaderStageFixed& s) { EXPECT_FALSE(s.m_depthMask); }},
    {"stencilTest = TRUE", nullptr, [](const CShaderStageFixed& s) { EXPECT_TRUE(s.m_stencilTest); }},
    {"stencilMask = TRUE", nullptr, [](const CShaderStageFixed& s) { EXPECT_TRUE(s.m_stencilMask); }},
    {"stencilFunc = {EQUAL, -3, 0xFFFFFFFF}", nullptr,
     [](const CShaderStageFixed& s) {
         // The reference may be negative, and a mask of 0xFFFFFFFF fits. 2^40 does not fit the
         // mask and is refused.
         EXPECT_EQ(s.m_stencilFunc, GLenum(GL_EQUAL));
         EXPECT_EQ(s.m_stencilRef, -3);
         EXPECT_EQ(s.m_stencilFuncMask, 0xFFFFFFFFu);
     }},
    {"stencilFunc = {NOTEQUAL, 1, 255}", nullptr,
     [](const CShaderStageFixed& s) { EXPECT_EQ(s.m_stencilFuncMask, 255u); }},
    {"stencilFunc = {0, 1, 255}", nullptr,
     [](const CShaderStageFixed& s) {
         // A function of 0 switches the stencil test off. The mask then reads 0xFFFFFFFF, not the
         // 255 written.
         EXPECT_FALSE(s.m_stencilTest);
         EXPECT_EQ(s.m_stencilFuncMask, 0xFFFFFFFFu);
     }},
    {"stencilFunc = {EQUAL, 1, 2^40}", "stencilFunc", nullptr},
    {"stencilOp = {ZERO, INCR, INVERT}", nullptr,
     [](const CShaderStageFixed& s) {
         // The three operations fill fail, depth-fail and depth-pass in that order.
         EXPECT_EQ(s.m_stencilFail, GLenum(GL_ZERO));
         EXPECT_EQ(s.m_stencilZFail, GLenum(GL_INCR));
         EXPECT_EQ(s.m_stencilZPass, GLenum(GL_INVERT));
     }},
    {"stencilOp = {KEEP, BLEND, KEEP}", "stencilOp",
     [](const CShaderStageFixed& s) { EXPECT_EQ(s.m_stencilZFail, GLenum(GL_KEEP)); }},
    {"cullFace = FRONT", nullptr,
     [](const CShaderStageFixed& s) {
         // Naming a face to cull also switches culling on.
         EXPECT_EQ(s.m_cullFace, GLenum(GL_FRONT));
         EXPECT_TRUE(s.m_cull);
     }},
    {"cullFace = NONE", "cullFace",
     [](const CShaderStageFixed& s) { EXPECT_EQ(s.m_cullFace, GLenum(GL_BACK)); }},
    {"colorMask = {TRUE, FALSE, 1, 0}", nullptr,
     [](const CShaderStageFixed& s) {
         // TRUE/FALSE and 1/0 are both accepted per channel. A 5 in the list is refused.
         EXPECT_TRUE(s.m_colorMask[0]);
         EXPECT_FALSE(s.m_colorMask[1]);
         EXPECT_TRUE(s.m_colorMask[2]);
         EXPECT_FALSE(s.m_colorMask[3]);
     }},
    {"colorMask = {TRUE, FALSE, 1, 5}", "colorMask",
     [](const CShaderStageFixed& s) { EXPECT_TRUE(s.m_colorMask[1]); }},
    {"border2D = {1, 2, 3, 4, 5, 6}", nullptr,
     [](const CShaderStageFixed& s) {
         // Six numbers fill three pairs in order: image size, image border size, border size.
         EXPECT_EQ(s.m_guiImageSize[0], 1.0f);
         EXPECT_EQ(s.m_guiImageSize[1], 2.0f);
         EXPECT_EQ(s.m_guiImageBorderSize[0], 3.0f);
         EXPECT_EQ(s.m_guiImageBorderSize[1], 4.0f);
         EXPECT_EQ(s.m_guiBorderSize[0], 5.0f);
         EXPECT_EQ(s.m_guiBorderSize[1], 6.0f);
     }},
    {"border2D = {1, 2, 3, 4, 5}", "border2D", nullptr},
    {"flareParams = {0.25, -2, 1e3}", nullptr,
     [](const CShaderStageFixed& s) {
         EXPECT_EQ(s.m_flareParams[0], 0.25f);
         EXPECT_EQ(s.m_flareParams[1], -2.0f);
         EXPECT_EQ(s.m_flareParams[2], 1000.0f);
     }},
    {"flareParams = {1e300, -1e300, 0/0}", nullptr,
     [](const CShaderStageFixed& s) {
         // Doubles beyond float range become ±HUGE_VALF and 0/0 stays NaN; none of these is
         // refused.
         EXPECT_EQ(s.m_flareParams[0], HUGE_VALF);
         EXPECT_EQ(s.m_flareParams[1], -HUGE_VALF);
         EXPECT_TRUE(std::isnan(s.m_flareParams[2]));
     }},
    {"wrap = {CLAMP, CLAMP_TO_EDGE}", nullptr,
     [](const CShaderStageFixed& s) {
         // The two values go to S and T in order.
         EXPECT_EQ(s.m_wrapS, GLenum(GL_CLAMP));
         EXPECT_EQ(s.m_wrapT, GLenum(GL_CLAMP_TO_EDGE));
     }},
    {"wrap = {LINEAR, REPEAT}", "wrap", nullptr},
    {"filter = {NEAREST_MIPMAP_NEAREST, NEAREST}", nullptr,
     [](const CShaderStageFixed& s) {
         // The first value is the minifying filter, the second the magnifying one.
         EXPECT_EQ(s.m_minFilter, GLenum(GL_NEAREST_MIPMAP_NEAREST));
         EXPECT_EQ(s.m_magFilter, GLenum(GL_NEAREST));
     }},
    {"filter = {NEAREST_MIPMAP_LINEAR, LINEAR}", "filter",
     [](const CShaderStageFixed& s) {
         // After the pair is refused, the minifying filter holds GL_LINEAR_MIPMAP_LINEAR, not the
         // NEAREST_MIPMAP_LINEAR written.
         EXPECT_EQ(s.m_minFilter, GLenum(GL_LINEAR_MIPMAP_LINEAR));
     }},
    {"filter = {LINEAR, LINEAR_MIPMAP_LINEAR}", "filter", nullptr},
    {"texMap = \"Textures/Rock.TGA\"", nullptr,
     [](const CShaderStageFixed& s) { EXPECT_EQ(s.m_textureName, "Textures/Rock.TGA"); }},
    {"texMap = 5", "texMap",
     [](const CShaderStageFixed& s) { EXPECT_EQ(s.m_textureName, "$default"); }},
    {"tcMod = {{TCMOD_SCALE, 2, 4}, {TCMOD_ROTATE, 30, 99}}", nullptr,
     [](const CShaderStageFixed& s) {
         // Both entries are kept. Rotate stores only its angle, so the extra 99 never reaches
         // raw[1]. The centre values equal 0.5 / 2 and 0.5 / 4 for the scale factors 2 and 4.
         ASSERT_EQ(s.m_numTCMod, 2u);
         EXPECT_EQ(s.m_tcMods[1].kind, TCMOD_ROTATE);
         EXPECT_EQ(s.m_tcMods[1].raw[0], 30.0f);
         EXPECT_EQ(s.m_tcMods[1].raw[1], 0.0f);  // beyond the kind's parameters
         EXPECT_FLOAT_EQ(s.m_center[0], 0.25f);
         EXPECT_FLOAT_EQ(s.m_center[1], 0.125f);
     }},
    {"tcMod = {{TCMOD_STRETCH, WAVE_SQUARE, 1, 2, 3, 4}}", nullptr,
     [](const CShaderStageFixed& s) {
         ASSERT_EQ(s.m_numTCMod, 1u);
         EXPECT_EQ(s.m_tcMods[0].wave, WAVE_SQUARE);
         EXPECT_FLOAT_EQ(s.m_tcMods[0].params[0], 1.0f);
         // The stored fourth parameter is the written 4 divided by 1000; the first, 1, is kept as
         // written.
         EXPECT_FLOAT_EQ(s.m_tcMods[0].params[3], 0.004f);
     }},
    {"tcMod = {{TCMOD_TRANSFORM, 256, 256, 0, 0, 128, 64}}", nullptr,
     [](const CShaderStageFixed& s) {
         ASSERT_EQ(s.m_numTCMod, 1u);
         EXPECT_FLOAT_EQ(s.m_tcMods[0].params[1], 0.75f);
     }},
    {"tcMod = {{TCMOD_STRETCH, 5, 1, 2, 3, 4}, {TCMOD_SCROLL, 1, 2}}", "tcMod",
     [](const CShaderStageFixed& s) {
         // An unknown wave (5) refuses that entry only. The scroll entry after it is read into
         // slot 0.
         ASSERT_EQ(s.m_numTCMod, 1u);  // the following entry is still read
         EXPECT_EQ(s.m_tcMods[0].kind, TCMOD_SCROLL);
     }},
    {"tcMod = {{TCMOD_TURB, 1, 2, 3}}", "tcMod",
     [](const CShaderStageFixed& s) { EXPECT_EQ(s.m_numTCMod, 0u); }},
    {"tcMod = {{7, 1, 2}}", "tcMod", nullptr},
    {"tcMod = {5}", "tcMod", nullptr},
    {"tcMod = TCMOD_SCROLL", "tcMod", nullptr},
    {"rgbGen = {RGBGEN_WAVE, WAVE_TRIANGLE, 0.5, 0.25, 100, 2}", nullptr,
     [](const CShaderStageFixed& s) {
         // The expected params[2] and params[3] equal the written 100 and 2 divided by 1000, while
         // the raw array keeps 100 as written.
         EXPECT_EQ(s.m_rgbGen, RGBGEN_WAVE);
         EXPECT_EQ(s.m_rgbGenWave, WAVE_TRIANGLE);
         EXPECT_EQ(s.m_rgbGenRaw[0], 1.0f);
         EXPECT_EQ(s.m_rgbGenRaw[3], 100.0f);
         EXPECT_FLOAT_EQ(s.m_rgbGenParams[2], 0.1f);
         EXPECT_FLOAT_EQ(s.m_rgbGenParams[3], 0.002f);
     }},
    {"rgbGen = {RGBGEN_WAVE, 5, 0, 0, 0, 0}", "rgbGen",
     [](const CShaderStageFixed& s) { EXPECT_EQ(s.m_rgbGen, RGBGEN_VERTEX); }},
    {"rgbGen = {RGBGEN_TRANSLATE, 1, 0.5, 0.25, 0}", nullptr,
     [](const CShaderStageFixed& s) {
         // Translate takes four numbers after the kind; with only two it is refused.
         EXPECT_EQ(s.m_rgbGen, RGBGEN_TRANSLATE);
         EXPECT_EQ(s.m_rgbGenParams[2], 0.25f);
     }},
    {"rgbGen = {RGBGEN_TRANSLATE, 1, 0.5}", "rgbGen", nullptr},
    {"rgbGen = {RGBGEN_LIGHTING}", nullptr,
     [](const CShaderStageFixed& s) { EXPECT_EQ(s.m_rgbGen, RGBGEN_LIGHTING); }},
    {"rgbGen = {5}", "rgbGen", nullptr},
};

// Removing "s" first makes each case build a fresh shader rather than a second block of an
// existing name with stages, which would be skipped.
TEST_F(LShaderReader, FixedStageKeysApplyTheirValuesOrAreRefused) {
    for (const stageCase_t& c : FIXED_CASES) {
        SCOPED_TRACE(c.entry);
        shaders()->RemoveShader("s");
        ClearLog();
        ASSERT_TRUE(LoadText(Block("s", std::string("fixed = {{ ") + c.entry + " }}")));
        CShader* shader = Find("s");
        ASSERT_NE(shader, nullptr);
        ASSERT_EQ(shader->m_numFixedStages, 1u);
        if (c.refused)
            EXPECT_TRUE(LogHas(CommandError(INCORRECT, c.refused, "s"))) << Log();
        else
            EXPECT_EQ(LogCount("Error"), 0) << Log();
        // Runs after refusals too, so a check can confirm a refused key left the stage's value
        // untouched.
        if (c.check) c.check(*shader->m_fixedStages[0]);
    }
}

TEST_F(LShaderReader, UnknownAndNonStringKeysAreReportedAndTheRestIsRead) {
    // The keys after each unknown or non-string key are still applied. glslProgram is unknown in a
    // fixed stage and texMap is unknown in a GLSL stage.
    ASSERT_TRUE(LoadText(Block("s", "fixed = {{ cullFace = FRONT, foo = 1, glslProgram = \"p\",\n"
                                    "  [1] = 2, depthMask = FALSE }}\n"
                                    "glsl = {{ texMap = \"t\", [true] = 1, depthMask = FALSE }}")));
    EXPECT_TRUE(LogHas(CommandError(UNRECOGNIZED, "foo", "s")));
    EXPECT_TRUE(LogHas(CommandError(UNRECOGNIZED, "glslProgram", "s")));
    EXPECT_TRUE(LogHas(CommandError(UNRECOGNIZED, "texMap", "s")));
    // The message names the file and whether the fixed or the GLSL path held the key.
    EXPECT_TRUE(LogHas("Skipped a key/value pair. Key was not a string. ^13(" + path +
                       ", Fixed Path, shader: s).\n"));
    EXPECT_TRUE(LogHas("Skipped a key/value pair. Key was not a string. ^13(" + path +
                       ", GLSL Path, shader: s).\n"));
    const CShader* shader = Find("s");
    EXPECT_EQ(shader->m_fixedStages[0]->m_cullFace, GLenum(GL_FRONT));
    EXPECT_FALSE(shader->m_fixedStages[0]->m_depthMask);
    ASSERT_EQ(shader->m_numGLSLStages, 1u);
    EXPECT_FALSE(shader->m_glslStages[0]->m_depthMask);
    // texMap was refused in the GLSL stage, so no texture was added.
    EXPECT_EQ(shader->m_glslStages[0]->m_numTextures, 0u);
}

// ---- GLSL stage keys ---------------------------------------------------------------

struct glslCase_t {
    const char* entry;
    // Matched as the opening of a CommandError line. When null, no "Error" line may appear.
    const char* message;  // the start of the expected report, or null
    const char* command;  // its command
    std::function<void(const CShaderStageGLSL&)> check;
};

std::string Repeat(const std::string& item, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += item;
    return text;
}

// Collects the float member of each stored value, so whole lists can be compared at once.
std::vector<float> ValuesOf(const stageUniform_t& uniform) {
    std::vector<float> values;
    for (const uniformValue_t& value : uniform.values) values.push_back(value.f);
    return values;
}

// Each case is read inside "glsl = {{ ... }}" after an empty fixed list, because a block without
// "fixed" reads no GLSL stages.
const glslCase_t GLSL_CASES[] = {
    {"textures = {{texMap = \"a\", filter = {NEAREST, NEAREST}},\n"
     "  {texMap = \"b\", wrap = {CLAMP, CLAMP}, tcMod = {{TCMOD_SCROLL, 1, 2}}, [3] = 0}}",
     nullptr, nullptr,
     [](const CShaderStageGLSL& s) {
         // Filter, wrap and tcMod belong to the texture table they are written in. The [3] = 0
         // entry in the second texture produces no error line.
         ASSERT_EQ(s.m_numTextures, 2u);
         EXPECT_EQ(s.m_textures[0].name, "a");
         EXPECT_EQ(s.m_textures[0].minFilter, GLenum(GL_NEAREST));
         EXPECT_EQ(s.m_textures[1].wrapT, GLenum(GL_CLAMP));
         EXPECT_EQ(s.m_textures[1].numTCMod, 1u);
         EXPECT_EQ(s.m_textures[0].numTCMod, 0u);
     }},
    {"textures = {{texMap = \"a\", foo = 1}}", UNRECOGNIZED, "foo",
     [](const CShaderStageGLSL& s) { EXPECT_EQ(s.m_numTextures, 1u); }},
    {"textures = {{texMap = 1}}", INCORRECT, "texMap",
     [](const CShaderStageGLSL& s) { EXPECT_EQ(s.m_numTextures, 0u); }},
    {"textures = {5, {texMap = \"b\"}}", TABLE_EXPECTED, "textures",
     [](const CShaderStageGLSL& s) {
         // A non-table entry is reported, but its slot is kept and left undefined, so "b" stays at
         // index 1.
         ASSERT_EQ(s.m_numTextures, 2u);  // the table keeps its position
         EXPECT_FALSE(s.m_textures[0].defined);
         EXPECT_EQ(s.m_textures[1].name, "b");
     }},
    {"textures = 5", INCORRECT, "textures", nullptr},
    {"glslProgram = \"programs/Bump\"", nullptr, nullptr,
     [](const CShaderStageGLSL& s) { EXPECT_EQ(s.m_programName, "programs/Bump"); }},
    {"glslProgram = {}", INCORRECT, "glslProgram", nullptr},
    {"blendFunc = ADD, rgbGen = {RGBGEN_BASE}", UNRECOGNIZED, "rgbGen",
     [](const CShaderStageGLSL& s) { EXPECT_EQ(s.m_blendDst, GLenum(GL_ONE)); }},
    {"uniforms = {{\"scale\", 1, 2, 3}, {\"pair\", {1, 2}, {3, 4}}, {\"time\", \"$frameTime\", 9}}",
     nullptr, nullptr,
     [](const CShaderStageGLSL& s) {
         // Plain numbers give one value per number with one component. Two tables of two give four
         // values. A "$frameTime" entry becomes a constant with no values, and the 9 after it is
         // not stored.
         ASSERT_EQ(s.m_numUniforms, 3u);
         EXPECT_EQ(ValuesOf(s.m_uniforms[0]), (std::vector<float>{1, 2, 3}));
         EXPECT_EQ(s.m_uniforms[0].numComponents, 1u);
         EXPECT_EQ(ValuesOf(s.m_uniforms[1]), (std::vector<float>{1, 2, 3, 4}));
         EXPECT_EQ(s.m_uniforms[2].constant, int(eConstantUniform_FrameTime));
         EXPECT_EQ(s.m_uniforms[2].NumValues(), 0u);
     }},
    {"uniforms = {{\"u\", 1}, {\"u\", 2}, {\"e\", {}, {}}}", nullptr, nullptr,
     [](const CShaderStageGLSL& s) {
         // The second "u" is dropped in favour of the first. "e" with two empty tables is kept
         // with zero values, which makes 2 uniforms.
         ASSERT_EQ(s.m_numUniforms, 2u);
         EXPECT_EQ(ValuesOf(s.m_uniforms[0]), (std::vector<float>{1}));  // first definition kept
         EXPECT_EQ(s.m_uniforms[1].NumValues(), 0u);
     }},
    {"uniforms = {{\"c\", \"$frametime\"}}", INCORRECT, "uniforms",
     [](const CShaderStageGLSL& s) { EXPECT_EQ(s.m_numUniforms, 0u); }},
    {"uniforms = {{5, 1}}", "String expected.", "uniforms",
     [](const CShaderStageGLSL& s) { EXPECT_EQ(s.m_numUniforms, 0u); }},
    {"uniforms = {{\"u\"}}", INCORRECT, "uniforms", nullptr},
    {"uniforms = {{\"u\", 1, \"x\"}}", INCORRECT, "uniforms", nullptr},
    {"uniforms = {{\"u\", {1, 2}, {3}}}", INCORRECT, "uniforms", nullptr},
    {"uniforms = {{\"u\", {1, \"x\"}}}", INCORRECT, "uniforms", nullptr},
    {"uniforms = {{\"u\", TRUE == 1}}", INCORRECT, "uniforms", nullptr},
    {"uniforms = {7, {\"v\", 1}}", TABLE_EXPECTED, "uniforms",
     [](const CShaderStageGLSL& s) { EXPECT_EQ(s.m_numUniforms, 1u); }},
};

// Same removal as in the fixed loop, so each case is read into a fresh "s".
TEST_F(LShaderReader, GlslStageKeysApplyTheirValuesOrAreRefused) {
    for (const glslCase_t& c : GLSL_CASES) {
        SCOPED_TRACE(c.entry);
        shaders()->RemoveShader("s");
        ClearLog();
        ASSERT_TRUE(LoadText(Block("s", std::string("fixed = {}\nglsl = {{ ") + c.entry + " }}")));
        CShader* shader = Find("s");
        ASSERT_EQ(shader->m_numGLSLStages, 1u);
        if (c.message)
            EXPECT_TRUE(LogHas(CommandError(c.message, c.command, "s"))) << Log();
        else
            EXPECT_EQ(LogCount("Error"), 0) << Log();
        if (c.check) c.check(*shader->m_glslStages[0]);
    }
}

// ---- Lists and limits ----------------------------------------------------------------

TEST_F(LShaderReader, ListsOverTheirLimitsAreReported) {
    // 17 textures and 17 uniforms go one over their list limits. 5 tcMods goes one over the limit
    // that keeps 4 below.
    const std::string textures = "textures = {" + Repeat("{texMap = \"t\"}, ", 17) + "}";
    const std::string uniforms = "uniforms = {" + Repeat("{\"u\", 1}, ", 17) + "}";
    const std::string tcMods = "tcMod = {" + Repeat("{TCMOD_ROTATE, 1}, ", 5) + "}";
    ASSERT_TRUE(LoadText(Block("s", "fixed = {" + Repeat("{}, ", 17) + "5, {" + tcMods + "}}\n" +
                                        "glsl = {{" + textures + ", " + uniforms + "}}")));
    const CShader* shader = Find("s");
    // 16 of the 17 empty stages are kept. Reading stops at the limit, so the 5 that follows is
    // never reported.
    EXPECT_EQ(shader->m_numFixedStages, 16u);
    EXPECT_TRUE(LogHas(CommandError("Too many stages defined.", "fixed", "s")));
    EXPECT_FALSE(LogHas(CommandError(TABLE_EXPECTED, "fixed", "s")));  // the list ended
    ASSERT_EQ(shader->m_numGLSLStages, 1u);
    // Over their limits, textures and uniforms keep none of their entries, while stages keep the
    // first 16.
    EXPECT_EQ(shader->m_glslStages[0]->m_numTextures, 0u);
    EXPECT_TRUE(LogHas(CommandError("Too many textures defined.", "textures", "s")));
    EXPECT_EQ(shader->m_glslStages[0]->m_numUniforms, 0u);
    EXPECT_TRUE(LogHas(CommandError("Too many uniforms defined.", "uniforms", "s")));

    shaders()->RemoveShader("s");
    // This time the 5 is reached and refused. Its table keeps no stage slot, unlike a texture
    // entry, so the tcMod table becomes stage 0 with 4 of its 5 entries.
    ASSERT_TRUE(LoadText(Block("s", "fixed = {5, {" + tcMods + "}}")));
    EXPECT_TRUE(LogHas(CommandError(TABLE_EXPECTED, "fixed", "s")));
    ASSERT_EQ(Find("s")->m_numFixedStages, 1u);
    EXPECT_EQ(Find("s")->m_fixedStages[0]->m_numTCMod, 4u);
    EXPECT_TRUE(LogHas(CommandError("Too many tcMods defined.", "tcMod", "s")));
}

TEST_F(LShaderReader, SeventeenGlslStagesKeepSixteen) {
    // GLSL stages are cut at 16 like fixed stages, not dropped whole like textures and uniforms.
    ASSERT_TRUE(LoadText(Block("s", "fixed = {}\nglsl = {" + Repeat("{}, ", 17) + "}")));
    EXPECT_EQ(Find("s")->m_numGLSLStages, 16u);
    EXPECT_TRUE(LogHas(CommandError("Too many stages defined.", "glsl", "s")));
}

}  // namespace
