// Starting vantrel-cli-render for "vantrel-cli render". No GL. No wx.
#include "clirender.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cliargs.h"

std::string Cli_ProgramFolder() {
    char path[PATH_MAX];
    // readlink does not add a terminating zero, so one byte is kept free for it; zero or negative
    // means the link could not be read.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return std::string();
    path[length] = '\0';
    const char* slash = std::strrchr(path, '/');
    if (!slash) return std::string();
    // A program directly under the root gives "/" rather than an empty string, which callers take
    // to mean unknown.
    return slash == path ? std::string("/") : std::string(path, static_cast<size_t>(slash - path));
}

int Cli_RunRenderProgram(int argc, char** argv) {
    const std::string folder = Cli_ProgramFolder();
    if (folder.empty()) {
        // Never the working folder or PATH: whatever lies there would run.
        std::fprintf(stderr,
                     "vantrel-cli: render needs the program %s from the folder of vantrel-cli, which "
                     "cannot be read from /proc/self/exe.\n",
                     CLI_RENDER_PROGRAM);
        return eCliExit_Errors;
    }
    const std::string program = folder + "/" + CLI_RENDER_PROGRAM;
    std::vector<char*> arguments;
    arguments.push_back(const_cast<char*>(program.c_str()));
    // Starts at 2 to skip the program name and "render"; "vantrel-cli render a.shader" becomes
    // {FOLDER/vantrel-cli-render, "a.shader", null}.
    for (int i = 2; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    // Output still buffered in stdout would be lost when execv replaces the process image.
    std::fflush(stdout);
    execv(program.c_str(), arguments.data());
    // execv returns only on failure, with errno holding the reason.
    std::fprintf(stderr, "vantrel-cli: render needs the program %s, which could not be started: %s.\n",
                 program.c_str(), std::strerror(errno));
    return eCliExit_Errors;
}
