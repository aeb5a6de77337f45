// Running the built command-line programs from tests, with DISPLAY unset:
// exit code, standard output and standard error. Under LeakSanitizer the
// leaks of Mesa's own libraries (never the project's) are suppressed.
// Test code only.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/temp_folder.h"

struct cliResult_t {
    int code = -1;  // exit code; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs program (a path) with args; the standard error goes through a file
// of the folder, or into the same pipe as the output when merged (as when
// both reach one terminal); err is then empty.
inline cliResult_t RunProgram(const std::string& program, const std::vector<std::string>& args,
                              const TempFolder& folder, bool merged = false) {
    const std::string errPath = folder.Path() + "/cli-stderr.txt";
    std::string command = "env -u DISPLAY LSAN_OPTIONS=" +
                          ShellQuote(std::string("suppressions=") + VANTREL_TEST_SOURCE + "/lsan_mesa.supp:print_suppressions=0") +
                          " " + ShellQuote(program);
    for (const std::string& arg : args) command += " " + ShellQuote(arg);
    command += merged ? " 2>&1" : " 2>" + ShellQuote(errPath);
    cliResult_t result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) result.out.append(buffer, got);
    const int status = pclose(pipe);
    if (status != -1 && WIFEXITED(status)) result.code = WEXITSTATUS(status);
    if (!merged) result.err = ReadWholeFile(errPath);
    return result;
}

// Runs the built vantrel-cli.
inline cliResult_t RunCli(const std::vector<std::string>& args, const TempFolder& folder,
                          bool merged = false) {
    return RunProgram(std::string(VANTREL_BIN_DIR) + "/vantrel-cli", args, folder, merged);
}
