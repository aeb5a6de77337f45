// The command line of vantrel-cli: commands, their arguments, the usage
// text and the exit codes. No engine state is touched here. No GL. No wx.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

// Exit codes of vantrel-cli.
enum eCliExit {
    eCliExit_Ok = 0,      // done, no error reported
    eCliExit_Errors = 1,  // an error was reported (bad or unreadable input, failed write)
    eCliExit_Usage = 2,   // the command line was not understood
};

enum eCliCommand {
    eCliCommand_None,
    eCliCommand_Help,     // --help, -h or "help"
    eCliCommand_Check,    // check FILE...
    eCliCommand_Convert,  // convert [--force] IN OUT
    eCliCommand_List,     // list FILE
    eCliCommand_Dump,     // dump FILE
};

// How check prints what the readers report.
enum eCliFormat {
    eCliFormat_Text,  // the messages, then "PATH: N error(s), M warning(s)" per file
    eCliFormat_Gcc,   // "FILE:LINE: error: MESSAGE" per problem
    eCliFormat_Json,  // one array of {file, line, severity, message}
};

struct cliArgs_t {
    eCliCommand command = eCliCommand_None;
    std::vector<std::string> files;  // in command-line order; convert: IN, OUT
    bool force = false;              // convert: write OUT even when IN has errors
    eCliFormat format = eCliFormat_Text;  // check: --format text, gcc or json
};

// Reads argv (argv[0] is the program). Returns eCliExit_Ok, or
// eCliExit_Usage after writing what is wrong and a hint to err.
int Cli_ParseArgs(int argc, const char* const* argv, cliArgs_t& args, std::FILE* err);
// Writes the usage text, commands and exit codes.
void Cli_PrintUsage(std::FILE* out);
