// The built vantrel-cli program, run without a display: help and usage
// errors, exit codes, files that cannot be read, and a standard output that
// holds the command's results only.
//
// Sections: running the program; usage and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/temp_folder.h"

namespace {

// ---- running the program ----------------------------------------------------------

struct cliResult_t {
    int code = -1;  // exit code; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

std::string ShellQuote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs vantrel-cli with DISPLAY unset; the standard error goes through a
// file of the folder.
cliResult_t RunCli(const std::vector<std::string>& args, const TempFolder& folder) {
    const std::string errPath = folder.Path() + "/cli-stderr.txt";
    std::string command = "env -u DISPLAY " + ShellQuote(std::string(VANTREL_BIN_DIR) + "/vantrel-cli");
    for (const std::string& arg : args) command += " " + ShellQuote(arg);
    command += " 2>" + ShellQuote(errPath);
    cliResult_t result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) result.out.append(buffer, got);
    const int status = pclose(pipe);
    if (status != -1 && WIFEXITED(status)) result.code = WEXITSTATUS(status);
    result.err = ReadWholeFile(errPath);
    return result;
}

class CliProgramTest : public ::testing::Test {
protected:
    TempFolder folder;
};

// ---- usage and exit codes -----------------------------------------------------------

TEST_F(CliProgramTest, HelpAndUsageErrorsHaveTheirExitCodes) {
    struct usageCase_t {
        std::vector<std::string> args;
        int code;
        const char* out;  // text the standard output must hold ("" for none)
        const char* err;  // text the standard error must hold
    };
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
        const std::string line = c.args.empty() ? "(no arguments)" : c.args[0];
        EXPECT_EQ(result.code, c.code) << line;
        if (*c.out) {
            EXPECT_NE(result.out.find(c.out), std::string::npos) << line << ": " << result.out;
        } else {
            EXPECT_EQ(result.out, "") << line;
        }
        EXPECT_NE(result.err.find(c.err), std::string::npos) << line << ": " << result.err;
        if (c.code == 2) {
            EXPECT_NE(result.err.find("Run 'vantrel-cli --help'"), std::string::npos) << line;
        }
    }
}

TEST_F(CliProgramTest, FilesThatCannotBeReadExitWithOneAndLeaveTheOutputEmpty) {
    folder.Write("notes.txt", "not a material\n");
    const std::string gone = folder.Path() + "/gone.shader";
    const std::string notes = folder.Path() + "/notes.txt";
    struct badCase_t {
        std::vector<std::string> args;
        std::string err;
    };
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
    EXPECT_FALSE(std::ifstream(folder.Path() + "/out.lshader").good());
}

// The engine's start-up banner and shutdown notes must not reach the
// standard output, which holds nothing but the result lines.
TEST_F(CliProgramTest, TheStandardOutputHoldsOnlyTheResults) {
    const std::string gone = folder.Path() + "/gone.lshader";
    const cliResult_t result = RunCli({"check", gone}, folder);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, gone + ": 1 error(s), 0 warning(s)\n");
    EXPECT_EQ(result.err.find("Engine Initialization"), std::string::npos) << result.err;
}

}  // namespace
