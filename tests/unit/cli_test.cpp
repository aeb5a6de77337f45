// The built vantrel-cli program, run without a display: help and usage
// errors, exit codes, files that cannot be read, a standard output that
// holds the command's results only, and convert through the .lshader writer.
//
// Sections: running the program; usage and exit codes; real files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "fixtures/temp_folder.h"
#include "json_fields.h"

namespace {

// ---- running the program ----------------------------------------------------------

class CliProgramTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder of its own. It holds the inputs the test writes and the
    // cli-stderr.txt file that RunCli reads the standard error back from.
    TempFolder folder;
};

// ---- usage and exit codes -----------------------------------------------------------

TEST_F(CliProgramTest, HelpAndUsageErrorsHaveTheirExitCodes) {
    // One row per command line. The out and err texts are searched for with find, so they need
    // only appear somewhere in their stream.
    struct usageCase_t {
        std::vector<std::string> args;
        int code;
        const char* out;  // text the standard output must hold ("" for none)
        const char* err;  // text the standard error must hold
    };
    // Help rows expect exit code 0 and usage errors expect 2. Every usage row leaves out empty, so
    // its standard output must be exactly empty.
    const usageCase_t cases[] = {
        {{"--help"}, 0, "Usage: vantrel-cli COMMAND", ""},
        {{"convert", "-h"}, 0, "Exit codes:", ""},
        {{}, 2, "", "vantrel-cli: no command given."},
        {{"frob"}, 2, "", "vantrel-cli: unknown command 'frob'."},
        {{"check"}, 2, "", "vantrel-cli: check takes one or more files."},
        {{"dump", "a.shader", "b.shader"}, 2, "", "dump takes exactly one file."},
        {{"list", "-q", "a.shader"}, 2, "", "unknown option '-q' for list."},
        {{"convert", "a.shader", "b.txt"}, 2, "", "OUT must end in .lshader."},
    };
    for (const usageCase_t& c : cases) {
        const cliResult_t result = RunCli(c.args, folder);
        // The first argument labels each failure. The row without arguments has no first word, so
        // it gets a placeholder.
        const std::string line = c.args.empty() ? "(no arguments)" : c.args[0];
        EXPECT_EQ(result.code, c.code) << line;
        // A non-empty out text is searched for. An empty one demands a standard output with
        // nothing in it at all.
        if (*c.out) {
            EXPECT_NE(result.out.find(c.out), std::string::npos) << line << ": " << result.out;
        } else {
            EXPECT_EQ(result.out, "") << line;
        }
        // For the help rows err is "", and find of an empty string returns 0 rather than npos, so
        // this check passes for them whatever the standard error holds.
        EXPECT_NE(result.err.find(c.err), std::string::npos) << line << ": " << result.err;
        // Every usage error must also point the user to the help option on the standard error.
        if (c.code == 2) {
            EXPECT_NE(result.err.find("Run 'vantrel-cli --help'"), std::string::npos) << line;
        }
    }
}

TEST_F(CliProgramTest, FilesThatCannotBeReadExitWithOneAndLeaveTheOutputEmpty) {
    // The notes file opens but is not a material. This separates a parse refusal from an open
    // failure.
    folder.Write("notes.txt", "not a material\n");
    // gone.shader is never written, so any attempt to open it fails.
    const std::string gone = folder.Path() + "/gone.shader";
    const std::string notes = folder.Path() + "/notes.txt";
    struct badCase_t {
        std::vector<std::string> args;
        std::string err;
    };
    // The dump row ends at the colon because the system's reason text follows it. The list row
    // names the file that is not a material. The convert row fails on its input before any output
    // exists.
    const badCase_t cases[] = {
        {{"dump", gone}, "Error: Unable to open " + gone + ": "},
        {{"list", notes}, "Error: Not a material file: " + notes},
        {{"convert", gone, folder.Path() + "/out.lshader"}, "Error: Unable to open " + gone},
    };
    for (const badCase_t& c : cases) {
        const cliResult_t result = RunCli(c.args, folder);
        EXPECT_EQ(result.code, 1) << c.args[0];
        EXPECT_EQ(result.out, "") << c.args[0];
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
    // A convert whose input could not be opened must not leave an output file behind.
    EXPECT_FALSE(std::ifstream(folder.Path() + "/out.lshader").good());
}

// The engine's start-up banner and shutdown notes must not reach the
// standard output, which holds nothing but the result lines.
TEST_F(CliProgramTest, TheStandardOutputHoldsOnlyTheResults) {
    // The missing file makes check count one error and exit 1, yet it still prints its per-file
    // result line on the standard output.
    const std::string gone = folder.Path() + "/gone.lshader";
    const cliResult_t result = RunCli({"check", gone}, folder);
    EXPECT_EQ(result.code, 1);
    // The whole standard output is compared. Any engine banner line written there would therefore
    // fail this check.
    EXPECT_EQ(result.out, gone + ": 1 error(s), 0 warning(s)\n");
    // The start-up banner must not reach the standard error either.
    EXPECT_EQ(result.err.find("Engine Initialization"), std::string::npos) << result.err;
}

// Exit status and standard error of a shell command line (bash).
cliResult_t RunShell(const std::string& line, const TempFolder& folder) {
    // Only the standard error goes to a file. The shell line decides where its own standard output
    // goes, such as /dev/full or a pipe.
    const std::string errPath = folder.Path() + "/shell-stderr.txt";
    // Unlike RunProgram, this leaves DISPLAY set. The render case unsets it inside its own line.
    const std::string command = "env LSAN_OPTIONS=" +
                                ShellQuote(std::string("suppressions=") + VANTREL_TEST_SOURCE +
                                           "/lsan_mesa.supp:print_suppressions=0") +
                                " bash -c " + ShellQuote(line) + " 2>" + ShellQuote(errPath);
    cliResult_t result;
    // std::system returns a wait status just as pclose does. If the shell cannot be started, or
    // the process dies by a signal, code stays at -1.
    const int status = std::system(command.c_str());
    if (status != -1 && WIFEXITED(status)) result.code = WEXITSTATUS(status);
    // The error file is read whatever the exit status, so err holds whatever the program wrote
    // before failing.
    result.err = ReadWholeFile(errPath);
    return result;
}

// Results that cannot be written fail the run: a full device, and a reader
// that goes away while SIGPIPE is ignored (each write then fails with EPIPE).
TEST_F(CliProgramTest, ResultsThatCannotBeWrittenExitWithOne) {
    // 20000 small shaders make the results large enough that writing them cannot finish unnoticed
    // before the device reports it is full or head has closed the pipe.
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "textures/results_" + std::to_string(i) + "\n{\n}\n";
    const std::string big = folder.Write("big.shader", text);
    const std::string cli = ShellQuote(std::string(VANTREL_BIN_DIR) + "/vantrel-cli");
    // A single shader with one stage, so that render has something to draw at 8x8.
    const std::string small = folder.Write("small.shader", "flat\n{\n\t{\n\t\tmap $white\n\t}\n}\n");
    const std::string pictures = folder.Path() + "/pictures";
    // /dev/full fails each write with ENOSPC. The message is prefixed with the program name, or
    // with "vantrel-cli render" for the render case.
    const std::string full = ": unable to write the results to the standard output: No space left on device.\n";
    // In the last row, trap '' PIPE makes the shell and its children ignore SIGPIPE. The program
    // then sees EPIPE instead of being killed, and PIPESTATUS[0] makes the line exit with
    // vantrel-cli's status rather than with that of head.
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {cli + " list " + ShellQuote(big) + " >/dev/full", "vantrel-cli" + full},
        {cli + " dump " + ShellQuote(big) + " >/dev/full", "vantrel-cli" + full},
        {cli + " check " + ShellQuote(big) + " >/dev/full", "vantrel-cli" + full},
        {"env -u DISPLAY " + cli + " render --all " + ShellQuote(pictures) + " --shape 2d --size 8x8 " +
             ShellQuote(small) + " >/dev/full",
         "vantrel-cli render" + full},
        {"trap '' PIPE; " + cli + " list " + ShellQuote(big) + " | head -c 10 >/dev/null; exit ${PIPESTATUS[0]}",
         "vantrel-cli: unable to write the results to the standard output: Broken pipe.\n"},
    };
    for (const auto& c : cases) {
        const cliResult_t result = RunShell(c.line, folder);
        // Every failed write must end the run with exit code 1, whichever command produced the
        // results.
        EXPECT_EQ(result.code, 1) << c.line;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.line << "\n" << result.err;
    }
}

// The results are buffered, yet each file's error lines still come before
// its result line and after the previous file's when both streams share one
// pipe.
TEST_F(CliProgramTest, ErrorsAndResultsKeepTheirOrderInOneStream) {
    folder.Write("a.shader", "rock\n{\n\tfrobnicate\n}\n");
    folder.Write("b.shader", "sand\n{\n}\n");
    folder.Write("c.shader", "mud\n{\n\t{\n\t\tdepthfunc sideways\n\t}\n}\n");
    const std::string a = folder.Path() + "/a.shader";
    const std::string b = folder.Path() + "/b.shader";
    const std::string c = folder.Path() + "/c.shader";
    // merged is true, so both streams arrive through one pipe in result.out and result.err stays
    // empty.
    const cliResult_t result = RunCli({"check", a, b, c}, folder, true);
    EXPECT_EQ(result.code, 1);
    // Each file's error line must precede its own result line and follow the previous file's
    // result line.
    const std::string expected[] = {
        "Error: Unknown Command (" + a + ", line: 3).",
        a + ": 1 error(s), 0 warning(s)",
        b + ": 0 error(s), 0 warning(s)",
        "Error: Invalid parameter (" + c + ", line: 4).",
        c + ": 1 error(s), 0 warning(s)",
    };
    // Each search starts just past the previous match. The lines must therefore appear in this
    // order, though other lines may lie between them.
    size_t at = 0;
    for (const std::string& line : expected) {
        const size_t found = result.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << result.out;
        at = found + line.size();
    }
}

// ---- real files -------------------------------------------------------------------

// Two shaders in the ASCII format, using only what the .lshader writer keeps.
const char GOOD_SHADER[] =
    "textures/Rock\n"
    "{\n"
    "\t{\n"
    "\t\tmap textures/rock.tga\n"
    "\t\tblendfunc gl_src_alpha gl_one_minus_src_alpha\n"
    "\t\ttcmod scroll 0.5 0\n"
    "\t\ttcmod scale 2 4\n"
    "\t}\n"
    "\t{\n"
    "\t\tclampmap textures/glow.tga\n"
    "\t\tblendfunc add\n"
    "\t\tdepthfunc equal\n"
    "\t}\n"
    "}\n"
    "textures/sky\n"
    "{\n"
    "\t{\n"
    "\t\tmap textures/sky.tga\n"
    "\t}\n"
    "}\n";

// A scroll with one number on content line 5.
const char BROKEN_SHADER[] =
    "broken\n{\n\t{\n\t\tmap a.tga\n\t\ttcmod scroll 1\n\t}\n}\n";

TEST_F(CliProgramTest, CheckReportsEachFileWithErrorsByLine) {
    const std::string good = folder.Write("good.shader", GOOD_SHADER);
    const std::string broken = folder.Write("broken.shader", BROKEN_SHADER);

    // One clean file. With check the parse summary line goes to the standard output ahead of the
    // result line, and the standard error stays empty.
    cliResult_t result = RunCli({"check", good}, folder);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, " - Shader: " + good + ", 2 shader(s) parsed.\n" + good +
                              ": 0 error(s), 0 warning(s)\n");
    EXPECT_EQ(result.err, "");

    // The broken file comes first. One failing file makes the whole run exit 1, but the clean file
    // still gets its own result line.
    result = RunCli({"check", broken, good}, folder);
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.out.find(broken + ": 1 error(s), 0 warning(s)\n"), std::string::npos);
    EXPECT_NE(result.out.find(good + ": 0 error(s), 0 warning(s)\n"), std::string::npos);
    EXPECT_EQ(result.err, "Error: Incorrect number of parameters (" + broken + ", line: 5).\n");
}

// --format gcc and json: each problem with the file and line its message
// names (the file checked when it names none); nothing else on the
// standard output, and the exit code as without the option.
TEST_F(CliProgramTest, CheckFormatsGiveEachProblemWithItsFileAndLine) {
    const std::string good = folder.Write("good.shader", GOOD_SHADER);
    const std::string broken = folder.Write("broken.shader", BROKEN_SHADER);
    const std::string lshader = folder.Write(
        "bad.lshader", "#shader one\nfixed = {{}}\n#endshader\n#shader one\nfixed = {{}}\n#endshader\n");
    const std::string gone = folder.Path() + "/gone.shader";
    // good is clean and adds no problem line, so the three other files give three problems.
    const std::vector<std::string> files = {broken, good, lshader, gone};

    std::vector<std::string> args = {"check", "--format", "gcc"};
    args.insert(args.end(), files.begin(), files.end());
    // The gcc format gives "file:line: error: message" on each line. The open failure has no line,
    // so its file is followed directly by ": error".
    cliResult_t result = RunCli(args, folder);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, broken + ":5: error: Incorrect number of parameters\n" + lshader +
                              ":4: error: A shader with this name already exists\n" + gone +
                              ": error: Unable to open " + gone + ": No such file or directory\n");

    args = {"check", "--format=json"};
    args.insert(args.end(), files.begin(), files.end());
    result = RunCli(args, folder);
    EXPECT_EQ(result.code, 1);
    jsonValue_t root;
    std::string error;
    ASSERT_TRUE(Json_Parse(result.out, root, &error)) << error << "\n" << result.out;
    // The JSON root is an array with one entry per problem. The clean file adds none.
    ASSERT_EQ(root.items.size(), 3u) << result.out;
    // Values are compared in compact JSON, so strings keep their quotes. The open failure's line
    // is null rather than a number.
    const std::pair<std::string, std::string> cases[] = {
        {"0/file", "\"" + broken + "\""},
        {"0/line", "5"},
        {"0/severity", "\"error\""},
        {"0/message", "\"Incorrect number of parameters\""},
        {"1/file", "\"" + lshader + "\""},
        {"1/line", "4"},
        {"2/file", "\"" + gone + "\""},
        {"2/line", "null"},
        {"2/message", "\"Unable to open " + gone + ": No such file or directory\""},
    };
    for (const auto& c : cases) {
        const jsonValue_t* value = Json_Find(root, c.first);
        ASSERT_NE(value, nullptr) << c.first;
        EXPECT_EQ(Json_Compact(*value), c.second) << c.first;
    }

    // An unknown format is a usage error, so the run exits 2 and the message names the accepted
    // formats.
    result = RunCli({"check", "--format", "yaml", good}, folder);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("unknown format 'yaml': use text, gcc or json."), std::string::npos) << result.err;
}

TEST_F(CliProgramTest, ListAndDumpDescribeTheShadersOfTheFile) {
    const std::string good = folder.Write("good.shader", GOOD_SHADER);
    // Each line is the name followed by two counts, separated by tabs. Names come out lowercased
    // (textures/Rock becomes textures/rock). rock has two fixed stages and sky has one.
    cliResult_t result = RunCli({"list", good}, folder);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "textures/rock\t2\t0\ntextures/sky\t1\t0\n");
    // With list, the parse summary goes to the standard error, whereas check writes it to the
    // standard output.
    EXPECT_EQ(result.err, " - Shader: " + good + ", 2 shader(s) parsed.\n");

    result = RunCli({"dump", good}, folder);
    EXPECT_EQ(result.code, 0);
    jsonValue_t root;
    std::string problem;
    ASSERT_TRUE(Json_Parse(result.out, root, &problem)) << problem;
    // 770 and 771 are OpenGL's GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA, from the blendfunc line.
    // 514 is GL_EQUAL and 10496 is GL_CLAMP, from depthfunc equal and clampmap. The scroll 0.5 0
    // becomes a raw row padded with zeros to six values.
    ExpectJsonFields(root, {
        {"shaders/0/name", "\"textures/rock\""},
        {"shaders/0/fixedStages/0/textureName", "\"textures/rock.tga\""},
        {"shaders/0/fixedStages/0/blendSrc", "770"},
        {"shaders/0/fixedStages/0/blendDst", "771"},
        {"shaders/0/fixedStages/0/tcMods/0/raw", "[0.5,0,0,0,0,0]"},
        {"shaders/0/fixedStages/0/center", "[0.25,0.125]"},
        {"shaders/0/fixedStages/1/wrapS", "10496"},
        {"shaders/0/fixedStages/1/depthFunc", "514"},
        {"shaders/0/fixedStages/1/blendCategory", "1"},
        {"shaders/1/name", "\"textures/sky\""},
        {"shaders/1/glslStages", "[]"},
    });
    EXPECT_EQ(result.err, " - Shader: " + good + ", 2 shader(s) parsed.\n");
}

// Two shaders in the .lshader format: one with a fixed and a GLSL stage, one
// without stages.
const char GOOD_LSHADER[] =
    "## written by hand\n"
    "\n"
    "#shader Water\n"
    "fixed =\n"
    "{\n"
    "\t{\n"
    "\t\ttexMap = \"textures/water.tga\",\n"
    "\t\tblendFunc = BLEND,\n"
    "\t\ttcMod = { {TCMOD_SCROLL, 0.25, 0.5}, },\n"
    "\t},\n"
    "};\n"
    "glsl =\n"
    "{\n"
    "\t{\n"
    "\t\ttextures = { { texMap = \"textures/water_n.tga\" }, { texMap = \"$framebuffer\" }, },\n"
    "\t\tglslProgram = \"programs/water.glsl\",\n"
    "\t\tuniforms = { {\"scale\", 1.0, 2.5}, {\"time\", \"$frameTime\"}, },\n"
    "\t},\n"
    "};\n"
    "#endshader\n"
    "#shader empty\n"
    "fixed = {};\n"
    "#endshader\n";

TEST_F(CliProgramTest, LShaderFilesAreListedAndDumped) {
    const std::string good = folder.Write("good.lshader", GOOD_LSHADER);
    cliResult_t result = RunCli({"list", good}, folder);
    EXPECT_EQ(result.code, 0) << result.err;
    // Water is lowercased to water and has one fixed and one GLSL stage. empty has no stages at
    // all.
    EXPECT_EQ(result.out, "water\t1\t1\nempty\t0\t0\n");

    result = RunCli({"dump", good}, folder);
    EXPECT_EQ(result.code, 0) << result.err;
    jsonValue_t root;
    std::string problem;
    ASSERT_TRUE(Json_Parse(result.out, root, &problem)) << problem;
    // BLEND gives the same source factor, 770, as gl_src_alpha. The scroll 0.25 0.5 is padded to
    // six raw values, and the scale uniform's 1.0 and 2.5 appear as [1,2.5].
    ExpectJsonFields(root, {{"shaders/0/fixedStages/0/blendSrc", "770"},
                        {"shaders/0/fixedStages/0/tcMods/0/raw", "[0.25,0.5,0,0,0,0]"},
                        {"shaders/0/glslStages/0/textures/1/name", "\"$framebuffer\""},
                        {"shaders/0/glslStages/0/programName", "\"programs/water.glsl\""},
                        {"shaders/0/glslStages/0/uniforms/0/values", "[1,2.5]"},
                        {"shaders/0/glslStages/0/uniforms/1/constant", "2"},
                        {"shaders/1/fixedStages", "[]"}});
}

// What the writer keeps reads back to the same shaders, from either format.
TEST_F(CliProgramTest, ConvertedFilesReadBackToTheSameShaders) {
    const std::string inputs[] = {folder.Write("good.shader", GOOD_SHADER),
                                  folder.Write("good.lshader", GOOD_LSHADER)};
    for (const std::string& in : inputs) {
        // good.shader -> good-shader.lshader: the extension is what follows
        // the first full stop of the name.
        std::string out = in;
        // The last full stop is replaced, so good.shader becomes good-shader.lshader and
        // good.lshader becomes good-lshader.lshader. Neither input is overwritten.
        out[out.rfind('.')] = '-';
        out += ".lshader";
        const cliResult_t converted = RunCli({"convert", in, out}, folder);
        EXPECT_EQ(converted.code, 0) << converted.err;
        EXPECT_NE(converted.out.find("Wrote: 2 shaders(s) to " + out + "."), std::string::npos)
            << converted.out;
        // The two dumps are compared whole. The converted file must therefore give the same JSON
        // for every field, not only the fields the other tests check.
        const cliResult_t before = RunCli({"dump", in}, folder);
        const cliResult_t after = RunCli({"dump", out}, folder);
        EXPECT_EQ(after.code, 0) << after.err;
        // This guards against both dumps being empty and so trivially equal.
        EXPECT_FALSE(before.out.empty());
        EXPECT_EQ(after.out, before.out) << in;
    }
}

TEST_F(CliProgramTest, ConvertWritesNothingFromABrokenInputUnlessForced) {
    const std::string broken = folder.Write("broken.shader", BROKEN_SHADER);
    const std::string out = folder.Path() + "/broken.lshader";
    // Without --force, an input with an error is refused. The run exits 1 and the output file is
    // not created.
    cliResult_t result = RunCli({"convert", broken, out}, folder);
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("was not written (--force writes it anyway)"), std::string::npos);
    EXPECT_FALSE(std::ifstream(out).good());

    // With --force the file is written, yet the exit code stays 1 because of the input's error.
    result = RunCli({"convert", "--force", broken, out}, folder);
    EXPECT_EQ(result.code, 1);
    result = RunCli({"list", out}, folder);
    EXPECT_EQ(result.code, 0) << result.err;
    // The written file reads back cleanly, and the broken shader still has its one fixed stage.
    EXPECT_EQ(result.out, "broken\t1\t0\n");
}

}  // namespace
