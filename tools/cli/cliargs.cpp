// Command-line parsing and the usage text of vantrel-cli: the commands' and
// options' tables; the shared option reader does the reading. No GL. No wx.
#include "cliargs.h"

#include <cstring>

#include "cliload.h"
#include "optionreader.h"

namespace {

// One row per command: the word typed after the program, the command it sets, and the inclusive
// bounds on how many files it takes, checked after the options are read.
struct commandInfo_t {
    const char* name;
    eCliCommand command;
    unsigned minFiles;
    unsigned maxFiles;
    const char* files;  // what the command takes, for messages
};

// For check, ~0u is the largest unsigned value, so check has no upper limit. convert needs exactly
// IN and OUT.
const commandInfo_t COMMANDS[] = {
    {"check", eCliCommand_Check, 1, ~0u, "one or more files"},
    {"convert", eCliCommand_Convert, 2, 2, "two files, IN and OUT"},
    {"list", eCliCommand_List, 1, 1, "exactly one file"},
    {"dump", eCliCommand_Dump, 1, 1, "exactly one file"},
};

// Writes the problem and a hint to err, then returns eCliExit_Usage so callers can return its
// result directly.
int UsageError(std::FILE* err, const std::string& problem) {
    std::fprintf(err, "vantrel-cli: %s\nRun 'vantrel-cli --help' for usage.\n", problem.c_str());
    return eCliExit_Usage;
}

// Matches the exact name, case-sensitively, against COMMANDS. Returns nullptr when no row matches.
const commandInfo_t* FindCommand(const char* name) {
    for (const commandInfo_t& info : COMMANDS)
        if (std::strcmp(info.name, name) == 0) return &info;
    return nullptr;
}

// format is written only on a match. When this returns false it keeps its earlier value.
bool ReadFormat(const char* value, eCliFormat& format) {
    const struct {
        const char* name;
        eCliFormat format;
    } FORMATS[] = {{"text", eCliFormat_Text}, {"gcc", eCliFormat_Gcc}, {"json", eCliFormat_Json}};
    for (const auto& known : FORMATS)
        if (std::strcmp(value, known.name) == 0) {
            format = known.format;
            return true;
        }
    return false;
}

// Every option of every command, named once: the command it belongs to and
// the option's row for the reader, which writes into args.
struct commandOption_t {
    eCliCommand command;
    cliOption_t option;
};

// The lambdas hold args by reference, so each option the reader accepts writes straight into the
// caller's args. The rows must not outlive args.
std::vector<commandOption_t> CommandOptions(cliArgs_t& args) {
    return {
        {eCliCommand_Convert, {"--force", false, nullptr, [&args](const char*, std::string&) {
             args.force = true;
             return true;
         }}},
        {eCliCommand_Check, {"--format", true, "text, gcc or json", [&args](const char* value, std::string& problem) {
             if (ReadFormat(value, args.format)) return true;
             problem = std::string("unknown format '") + value + "': use text, gcc or json.";
             return false;
         }}},
    };
}

// Sorts the arguments after the command into options and files; "--" makes
// every later argument a file.
int ReadCommandArgs(int argc, const char* const* argv, const commandInfo_t& info,
                    cliArgs_t& args, std::FILE* err) {
    // Only this command's rows reach the reader, so, for example, --force given to check is
    // reported as unknown.
    std::vector<cliOption_t> options;
    for (commandOption_t& row : CommandOptions(args))
        if (row.command == info.command) options.push_back(std::move(row.option));
    std::string problem;
    // Reading starts at index 2, past the program and the command name. Arguments that are not
    // options are appended to args.files.
    switch (Cli_ReadOptions(argc, argv, 2, options, args.files, problem)) {
    case eOptionRead_Ok:
        break;
    // Asking for help after a command turns the whole run into help, with exit 0.
    case eOptionRead_Help:
        args.command = eCliCommand_Help;
        return eCliExit_Ok;
    case eOptionRead_Unknown:
        return UsageError(err, "unknown option '" + problem + "' for " + info.name + ".");
    case eOptionRead_Bad:
        return UsageError(err, problem);
    }
    // For example, "convert a.shader" gives a count of 1, below minFiles 2, so the message reads
    // "convert takes two files, IN and OUT."
    const size_t count = args.files.size();
    if (count < info.minFiles || count > info.maxFiles)
        return UsageError(err, std::string(info.name) + " takes " + info.files + ".");
    return eCliExit_Ok;
}

}  // namespace

int Cli_ParseArgs(int argc, const char* const* argv, cliArgs_t& args, std::FILE* err) {
    // Resets args first so nothing from an earlier call carries over.
    args = cliArgs_t();
    if (argc < 2) return UsageError(err, "no command given.");
    const char* name = argv[1];
    // Only the first argument is checked for help here; after a command, the option reader handles
    // help.
    if (Cli_IsHelpOption(name) || std::strcmp(name, "help") == 0) {
        args.command = eCliCommand_Help;
        return eCliExit_Ok;
    }
    const commandInfo_t* info = FindCommand(name);
    if (!info) return UsageError(err, std::string("unknown command '") + name + "'.");
    args.command = info->command;
    const int result = ReadCommandArgs(argc, argv, *info, args, err);
    // Stops on a usage error, or when help was asked for after the command.
    if (result != eCliExit_Ok || args.command == eCliCommand_Help) return result;
    // files[1] exists here because convert's bounds make the count exactly 2.
    if (args.command == eCliCommand_Convert &&
        Cli_FileNameExtension(args.files[1]) != CLI_LSHADER_EXTENSION)
        return UsageError(err, "convert writes .lshader files: OUT must end in .lshader.");
    return eCliExit_Ok;
}

// The exit codes this text lists are the values of eCliExit.
void Cli_PrintUsage(std::FILE* out) {
    std::fputs(
        "Usage: vantrel-cli COMMAND [ARGUMENTS]\n"
        "\n"
        "Reads and writes Vantrel material files (.shader and .lshader) without a\n"
        "display. The engine's messages are printed without colour codes.\n"
        "\n"
        "Commands:\n"
        "  check [--format F] FILE...\n"
        "                            load each file and print what the readers report,\n"
        "                            then one line per file: errors and warnings;\n"
        "                            --format gcc prints FILE:LINE: error: MESSAGE per\n"
        "                            problem, --format json one array of {file, line,\n"
        "                            severity, message}\n"
        "  convert [--force] IN OUT  load IN (.shader or .lshader) and write every shader\n"
        "                            to OUT (.lshader); when loading IN reports an error,\n"
        "                            OUT is written only with --force\n"
        "  list FILE                 one line per shader: name, fixed stage count and GLSL\n"
        "                            stage count, separated by tabs\n"
        "  dump FILE                 every shader and stage field as JSON; the standard\n"
        "                            output holds the JSON only, messages go to the\n"
        "                            standard error\n"
        "  render [OPTIONS] FILE SHADER OUT.png\n"
        "                            draw SHADER as the editor's preview does and write\n"
        "                            a PNG; render --all OUTDIR FILE writes one picture\n"
        "                            per shader; needs no display (see render --help)\n"
        "  help, --help, -h          print this text\n"
        "\n"
        "An argument after \"--\" is always a file name.\n"
        "\n"
        "Exit codes:\n"
        "  0  done, no error reported\n"
        "  1  an error was reported: a file that is missing, of an unknown type or\n"
        "     with errors in it, or a file that could not be written\n"
        "  2  the command line was not understood\n",
        out);
}
