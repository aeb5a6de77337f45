// The option reader both command lines share (vantrel-cli and
// vantrel-cli-render): each program names its options once in a table and
// formats its own messages. No engine state. No GL. No wx.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct cliOption_t {
    const char* name;  // "--format"
    bool takesValue;   // the value follows '=' or is the next argument; a flag takes none
    const char* choices;  // named when the value is missing ("text, gcc or json"); null: none
    // Applies the option (value null for a flag); false with the whole
    // message in problem when the value is bad.
    std::function<bool(const char* value, std::string& problem)> apply;
};

enum eOptionRead {
    eOptionRead_Ok,       // every argument read
    eOptionRead_Help,     // --help or -h: reading stopped there
    eOptionRead_Unknown,  // an argument that is no option of the table; problem holds it
    eOptionRead_Bad,      // a value missing or refused; problem holds the message
};

// Whether arg asks for the usage text: "--help" or "-h".
bool Cli_IsHelpOption(const char* arg);

// Reads argv[first] onwards: options of the table, files (any argument not
// starting with '-', "-" itself, and every argument after "--") appended to
// files in order. Stops at the first help or fault.
eOptionRead Cli_ReadOptions(int argc, const char* const* argv, int first, const std::vector<cliOption_t>& options,
                            std::vector<std::string>& files, std::string& problem);
