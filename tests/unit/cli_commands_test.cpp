// vantrel-cli's commands run in-process over a test reader: command-line
// parsing, check's per-file results and error counting, files that cannot be
// read, folders with a full stop, list and dump output, and when convert
// writes. The built program itself is tested in cli_test.cpp.
//
// Sections: command line; test reader and fixture; commands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cliargs.h"
#include "clicommands.h"
#include "document/core/console.h"
#include "document/materials/shaderdump.h"
#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"
#include "fixtures/temp_folder.h"
#include "json_reader.h"
#include "report_capture.h"

namespace {

// ---- command line -------------------------------------------------------------

TEST(CliArgs, CommandLinesAreReadOrRefused) {
    // One command line and what parsing it must give: the exit code, and for accepted lines the
    // command, the file arguments and whether --force was seen.
    struct argsCase_t {
        std::vector<const char*> argv;  // after the program name
        int code;
        eCliCommand command;
        std::vector<std::string> files;
        bool force;
    };
    // Accepted and refused lines side by side: "--" ends the options, so "-x.shader" and "-"
    // become files; list takes exactly one file; convert wants an input and an .lshader output,
    // matched whatever its case and despite a full stop in the folder; --force may stand between
    // the files but only convert accepts it.
    const argsCase_t cases[] = {
        {{}, eCliExit_Usage, eCliCommand_None, {}, false},
        {{"--help"}, eCliExit_Ok, eCliCommand_Help, {}, false},
        {{"-h"}, eCliExit_Ok, eCliCommand_Help, {}, false},
        {{"help"}, eCliExit_Ok, eCliCommand_Help, {}, false},
        {{"dump", "--help"}, eCliExit_Ok, eCliCommand_Help, {}, false},
        {{"frob"}, eCliExit_Usage, eCliCommand_None, {}, false},
        {{"--frob"}, eCliExit_Usage, eCliCommand_None, {}, false},
        {{"check"}, eCliExit_Usage, eCliCommand_Check, {}, false},
        {{"check", "a.shader", "b.lshader"}, eCliExit_Ok, eCliCommand_Check,
         {"a.shader", "b.lshader"}, false},
        {{"check", "-x"}, eCliExit_Usage, eCliCommand_Check, {}, false},
        {{"check", "--", "-x.shader", "-"}, eCliExit_Ok, eCliCommand_Check, {"-x.shader", "-"}, false},
        {{"list", "a.shader"}, eCliExit_Ok, eCliCommand_List, {"a.shader"}, false},
        {{"list", "a.shader", "b.shader"}, eCliExit_Usage, eCliCommand_List, {}, false},
        {{"dump"}, eCliExit_Usage, eCliCommand_Dump, {}, false},
        {{"convert", "in.shader", "out.lshader"}, eCliExit_Ok, eCliCommand_Convert,
         {"in.shader", "out.lshader"}, false},
        {{"convert", "in.shader", "--force", "dir.v1/OUT.LShader"}, eCliExit_Ok,
         eCliCommand_Convert, {"in.shader", "dir.v1/OUT.LShader"}, true},
        {{"convert", "in.shader"}, eCliExit_Usage, eCliCommand_Convert, {}, false},
        {{"convert", "in.shader", "out.shader"}, eCliExit_Usage, eCliCommand_Convert, {}, false},
        {{"list", "--force", "a.shader"}, eCliExit_Usage, eCliCommand_List, {}, false},
    };
    for (const argsCase_t& c : cases) {
        // The parser gets argv as main would, with the program name first, so the case lists hold
        // only the words after it.
        std::vector<const char*> argv = {"vantrel-cli"};
        argv.insert(argv.end(), c.argv.begin(), c.argv.end());
        std::string line;
        // Used only to label failures; the trailing space is harmless.
        for (const char* arg : c.argv) line += std::string(arg) + " ";
        cliArgs_t args;
        // Whatever the parser writes to stderr ends up in err.
        const std::string err = CaptureReports([&] {
            EXPECT_EQ(Cli_ParseArgs(static_cast<int>(argv.size()), argv.data(), args, stderr),
                      c.code)
                << line;
        });
        // For refused lines only the message is checked: it must name the program and point to
        // --help. The parsed fields are not compared, so the command listed for these cases is not
        // tested.
        if (c.code == eCliExit_Usage) {
            EXPECT_NE(err.find("vantrel-cli: "), std::string::npos) << line;
            EXPECT_NE(err.find("--help"), std::string::npos) << line;
            continue;
        }
        // An accepted line prints nothing.
        EXPECT_EQ(err, "") << line;
        EXPECT_EQ(args.command, c.command) << line;
        // Help has no files or force to compare.
        if (c.command != eCliCommand_Help) {
            EXPECT_EQ(args.files, c.files) << line;
            EXPECT_EQ(args.force, c.force) << line;
        }
    }
}

// ---- test reader and fixture ------------------------------------------------------

// Paths the test reader was asked to read.
std::vector<std::string> g_reads;

// A line "NAME F G" makes shader NAME with F fixed and G GLSL stages;
// "error TEXT" and "warning TEXT" report TEXT; the reader ends with a
// coloured count line, like the real readers.
bool ReadTestFile(const char* path) {
    // Recorded before anything else, so tests can check which paths reached the reader, in what
    // order, and that refused files never did.
    g_reads.push_back(path);
    CConsole* console = CConsole::GetInstance();
    // A file that cannot be opened gets the same error and false result a real reader gives.
    std::ifstream in(path);
    if (!in) {
        console->PrintError("Unable to load shader file %s.\n", path);
        return false;
    }
    std::string word;
    int count = 0;
    // Each line is read as a first word and the rest; one leading space is dropped so "error Bad
    // line" reports "Bad line".
    while (in >> word) {
        std::string rest;
        std::getline(in, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        std::istringstream numbers(rest);
        if (word == "error") {
            // The ^ sequences are colour codes; the expected reports and count lines show them
            // stripped.
            console->PrintError("%s ^13(%s)\n", rest.c_str(), path);
        } else if (word == "warning") {
            console->PrintWarning("%s\n", rest.c_str());
        } else {
            // Any other word names a shader; absent numbers leave both counts at 0, as the "empty"
            // line in the list test relies on.
            unsigned fixed = 0, glsl = 0;
            numbers >> fixed >> glsl;
            CShader* shader = CShaderManager::GetInstance()->CreateShader(word.c_str());
            for (unsigned i = 0; i < fixed; ++i) shader->AddFixedStage();
            for (unsigned i = 0; i < glsl; ++i) shader->AddGLSLStage();
            ++count;
        }
    }
    // Only shader lines are counted, so "warning odd key\nsky 1 0\nerror Bad line" gives 1. This
    // line goes to out under check but to err under list and dump.
    console->Print(" ^5- ^15Shader: ^13%s^15, %i shader(s) parsed.^15\n", path, count);
    return true;
}

// What the test writer was asked to write; it fails for names holding "readonly".
std::vector<std::string> g_saves;
// Every call is recorded even when it fails, so tests can tell a refused write from one never
// tried.
bool SaveTest(const char* path) {
    g_saves.push_back(path);
    return std::string(path).find("readonly") == std::string::npos;
}

// Flushing first pushes Cli_Run's buffered output into the temporary file; rewinding then reads it
// from the start. Without the flush the last bytes could be missing.
std::string ReadStream(std::FILE* stream) {
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), stream)) > 0) text.append(buffer, got);
    return text;
}

class CliCommandTest : public ::testing::Test {
protected:
    // The console and shader manager are process-wide, so each test rebuilds them and points both
    // extensions at the test reader; the saved paths are cleared too.
    void SetUp() override {
        console()->Release();
        console()->Init(65535, 255, 24, 64, 32);
        manager()->Shutdown();
        CTextureManager::GetInstance()->CreateDefaults();
        manager()->Init();
        manager()->SetLoader("shader", &ReadTestFile);
        manager()->SetLoader("lshader", &ReadTestFile);
        g_reads.clear();
        g_saves.clear();
    }
    // The loaders are removed so no later test in the process reaches ReadTestFile through the
    // manager.
    void TearDown() override {
        manager()->Shutdown();
        manager()->SetLoader("shader", nullptr);
        manager()->SetLoader("lshader", nullptr);
        CTextureManager::GetInstance()->FreeAll();
        console()->Release();
        Slot_FreeDeferred();  // the log listener Cli_Run connected, as engine shutdown would
    }
    static CConsole* console() { return CConsole::GetInstance(); }
    static CShaderManager* manager() { return CShaderManager::GetInstance(); }

    // Runs a command line; out, err and reports (the console's own standard
    // error, with errors and warnings) hold what it wrote.
    int Run(const std::vector<std::string>& words, bool (*save)(const char*) = &SaveTest) {
        std::vector<const char*> argv = {"vantrel-cli"};
        for (const std::string& word : words) argv.push_back(word.c_str());
        cliArgs_t args;
        EXPECT_EQ(Cli_ParseArgs(static_cast<int>(argv.size()), argv.data(), args, stderr), eCliExit_Ok);
        std::FILE* outStream = std::tmpfile();
        std::FILE* errStream = std::tmpfile();
        int code = -1;
        // Cli_Run's out and err go to temporary files, while reports holds the console's own error
        // stream.
        reports = CaptureReports([&] { code = Cli_Run(args, {outStream, errStream, save}); });
        out = ReadStream(outStream);
        err = ReadStream(errStream);
        std::fclose(outStream);
        std::fclose(errStream);
        return code;
    }

    TempFolder folder;
    std::string out, err, reports;
};

// ---- commands -------------------------------------------------------------------

TEST_F(CliCommandTest, CheckPrintsTheLogAndOneResultLinePerFile) {
    // good is given twice and is read twice, each time with its own count and result lines.
    const std::string good = folder.Write("good.shader", "rock 1 0\nwater 2 1\n");
    const std::string bad = folder.Write("bad.LSHADER", "warning odd key\nsky 1 0\nerror Bad line\n");
    // One error in any file makes the exit code eCliExit_Errors; warnings alone do not.
    EXPECT_EQ(Run({"check", good, bad, good}), eCliExit_Errors);
    EXPECT_EQ(g_reads, (std::vector<std::string>{good, bad, good}));
    const std::string expected = " - Shader: " + good + ", 2 shader(s) parsed.\n" +
                                 good + ": 0 error(s), 0 warning(s)\n" +
                                 " - Shader: " + bad + ", 1 shader(s) parsed.\n" +
                                 bad + ": 1 error(s), 1 warning(s)\n" +
                                 " - Shader: " + good + ", 2 shader(s) parsed.\n" +
                                 good + ": 0 error(s), 0 warning(s)\n";
    EXPECT_EQ(out, expected);
    // Warnings and errors appear with "Warning: " and "Error: " prefixes on the console's stream,
    // not on out or err.
    EXPECT_EQ(reports, "Warning: odd key\nError: Bad line (" + bad + ")\n");
    EXPECT_EQ(err, "");

    // The count belongs to one run: the earlier errors do not carry over.
    EXPECT_EQ(Run({"check", good}), eCliExit_Ok);
}

// Each file is refused before the reader sees it: an unknown or missing extension,
// "walls.v2.shader" whose extension taken from the first full stop of its name is "v2.shader", a
// missing path and a folder.
TEST_F(CliCommandTest, FilesThatCannotBeReadAreErrorsWithClearMessages) {
    folder.Write("notes.txt", "rock 1 0\n");
    folder.Write("plain", "rock 1 0\n");
    folder.Write("walls.v2.shader", "rock 1 0\n");
    folder.Make("folder.shader", true);
    struct badFile_t {
        const char* name;
        const char* report;
    };
    const badFile_t cases[] = {
        {"notes.txt", "Error: Not a material file: "},
        {"plain", "Error: Not a material file: "},
        {"walls.v2.shader", "Error: Not a material file: "},
        {"gone.shader", "Error: Unable to open "},
        {"folder.shader", "Error: Not a file: "},
    };
    for (const badFile_t& c : cases) {
        const std::string path = folder.Path() + "/" + c.name;
        for (const char* command : {"check", "list", "dump"}) {
            EXPECT_EQ(Run({command, path}), eCliExit_Errors) << command << " " << c.name;
            // rfind with position 0 succeeds only when reports starts with the message and the
            // path.
            EXPECT_EQ(reports.rfind(c.report + path, 0), 0u) << reports;
            // check still prints the file's result line, so out is checked to stay empty only for
            // list and dump.
            if (std::string(command) != "check") {
                EXPECT_EQ(out, "") << command << " " << c.name;
            }
        }
    }
    EXPECT_TRUE(g_reads.empty());
}

TEST_F(CliCommandTest, AFailedReadIsNeverSilent) {
    const std::string path = folder.Write("rock.shader", "rock 1 0\n");
    // With no loader the read fails without any message from a reader, so the run must report it
    // itself.
    manager()->SetLoader("shader", nullptr);
    EXPECT_EQ(Run({"check", path}), eCliExit_Errors);
    EXPECT_EQ(reports, "Error: Unable to read " + path + ".\n");
}

// The manager takes the extension from the first full stop of the path; a
// full stop in a folder name must not hide the file's own extension.
TEST_F(CliCommandTest, AFullStopInAFolderNameDoesNotHideTheExtension) {
    folder.Write("maps.v2/walls.shader", "walls 1 0\n");
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof(before)), nullptr);
    EXPECT_EQ(Run({"list", folder.Path() + "/maps.v2/walls.shader"}), eCliExit_Ok);
    EXPECT_EQ(out, "walls\t1\t0\n");
    // The reader was given the bare file name, so the run reads from within the file's folder;
    // comparing the working folder before and after shows it is restored.
    EXPECT_EQ(g_reads, std::vector<std::string>{"walls.shader"});
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof(after)), nullptr);
    EXPECT_STREQ(after, before);
}

TEST_F(CliCommandTest, ListPrintsNamesAndStageCountsAndKeepsMessagesOff) {
    const std::string path = folder.Write("set.lshader", "B 2 0\nalpha 0 3\nempty\n");
    EXPECT_EQ(Run({"list", path}), eCliExit_Ok);
    // Names are printed lowercased ("B" becomes "b"), in file order, with tab-separated fixed and
    // GLSL counts; the count line goes to err, leaving out for the listing alone.
    EXPECT_EQ(out, "b\t2\t0\nalpha\t0\t3\nempty\t0\t0\n");
    EXPECT_EQ(err, " - Shader: " + path + ", 3 shader(s) parsed.\n");
}

TEST_F(CliCommandTest, DumpPrintsOnlyTheJSONOfTheLoadedShaders) {
    const std::string path = folder.Write("set.shader", "rock 1 0\nbump 0 2\nerror Bad\n");
    // An error in the file sets the exit code, yet the JSON is still printed.
    EXPECT_EQ(Run({"dump", path}), eCliExit_Errors);  // printed all the same
    EXPECT_EQ(out, Shader_DumpAllJSON(*manager()));
    jsonValue_t root;
    std::string problem;
    ASSERT_TRUE(Json_Parse(out, root, &problem)) << problem;
    // Index 1 is the second shader, bump, so the dump keeps the file's order.
    EXPECT_EQ(Json_Compact(*Json_Find(root, "shaders/1/name")), "\"bump\"");
    EXPECT_EQ(err, " - Shader: " + path + ", 2 shader(s) parsed.\n");
    EXPECT_EQ(reports, "Error: Bad (" + path + ")\n");
}

TEST_F(CliCommandTest, ConvertWritesOnlyACleanInputUnlessForcedAndReportsFailedWrites) {
    const std::string clean = folder.Write("clean.shader", "rock 1 0\n");
    const std::string broken = folder.Write("broken.shader", "rock 1 0\nerror Bad\n");
    const std::string target = folder.Path() + "/out.lshader";

    // A clean input is written once, through the writer, to the named target.
    EXPECT_EQ(Run({"convert", clean, target}), eCliExit_Ok);
    EXPECT_EQ(g_saves, std::vector<std::string>{target});

    g_saves.clear();
    // Errors in the input stop the write, and the report names both files.
    EXPECT_EQ(Run({"convert", broken, target}), eCliExit_Errors);
    EXPECT_TRUE(g_saves.empty());
    EXPECT_NE(reports.find("Error: " + broken + " has errors; " + target + " was not written"),
              std::string::npos) << reports;

    // --force writes despite the errors, but the exit code still reports them; g_saves was left
    // empty by the previous run, so it holds one entry.
    EXPECT_EQ(Run({"convert", "--force", broken, target}), eCliExit_Errors);
    EXPECT_EQ(g_saves, std::vector<std::string>{target});

    g_saves.clear();
    // An input that cannot be read is never written, even without errors reported from inside it.
    EXPECT_EQ(Run({"convert", folder.Path() + "/gone.shader", target}), eCliExit_Errors);
    EXPECT_TRUE(g_saves.empty());

    const std::string readOnly = folder.Path() + "/readonly.lshader";
    // SaveTest fails for this name, so a failed write gets its own report.
    EXPECT_EQ(Run({"convert", clean, readOnly}), eCliExit_Errors);
    EXPECT_EQ(reports, "Error: Unable to write " + readOnly + ".\n");

    // Without a writer, convert reports that none is available instead of writing.
    EXPECT_EQ(Run({"convert", clean, target}, nullptr), eCliExit_Errors);
    EXPECT_EQ(reports, "Error: No .lshader writer is available; " + target + " was not written.\n");
}

}  // namespace
