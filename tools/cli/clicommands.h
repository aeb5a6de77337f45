// The commands of vantrel-cli (check, convert, list, dump), run on an engine
// that the caller has started: console, shader manager (Init) and the
// readers registered with it. No GL context, no display. No wx.
#pragma once
#include <cstdio>

#include "cliargs.h"

struct cliContext_t {
    std::FILE* out;  // the command's results (the standard output)
    std::FILE* err;  // plain engine messages of list and dump, whose output must stay clean
    // The .lshader writer (CLShaderLoader::SaveFile): false when nothing
    // was written. Null makes convert report that no writer is available.
    bool (*save)(const char* path);
};

// Runs one parsed command (not eCliCommand_Help) and returns its eCliExit
// code: eCliExit_Errors when the engine or the command reported an error.
int Cli_Run(const cliArgs_t& args, const cliContext_t& context);
