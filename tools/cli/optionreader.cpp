// The option reader shared by vantrel-cli and vantrel-cli-render. No GL. No wx.
#include "optionreader.h"

#include <cstring>

namespace {

// The row named by arg up to its '='; null when none is.
const cliOption_t* FindOption(const std::vector<cliOption_t>& options, const char* arg, size_t nameLength) {
    // Exact length plus strncmp, so neither "--form" nor "--formatx" matches "--format".
    for (const cliOption_t& option : options)
        if (std::strlen(option.name) == nameLength && std::strncmp(option.name, arg, nameLength) == 0)
            return &option;
    return nullptr;
}

}  // namespace

bool Cli_IsHelpOption(const char* arg) { return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0; }

eOptionRead Cli_ReadOptions(int argc, const char* const* argv, int first, const std::vector<cliOption_t>& options,
                            std::vector<std::string>& files, std::string& problem) {
    bool optionsEnded = false;
    for (int i = first; i < argc; ++i) {
        const char* arg = argv[i];
        // A lone "-" and anything after "--" count as files even though they start with '-'.
        if (optionsEnded || arg[0] != '-' || arg[1] == '\0') {
            files.push_back(arg);
            continue;
        }
        if (std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        // Help is recognised before the table lookup, so no table needs a help row.
        if (Cli_IsHelpOption(arg)) return eOptionRead_Help;
        const char* equals = std::strchr(arg, '=');
        // Only the name before '=' is looked up, so "--format=json" finds "--format".
        const cliOption_t* option = FindOption(options, arg, equals ? equals - arg : std::strlen(arg));
        // A flag given "=value" is refused as unknown, with the whole argument in problem.
        if (!option || (equals && !option->takesValue)) {
            problem = arg;
            return eOptionRead_Unknown;
        }
        const char* value = nullptr;
        if (option->takesValue) {
            // "--format=" yields an empty value; without '=' the next argument is consumed as the
            // value even when it starts with '-', so only a missing last argument counts as no
            // value.
            value = equals ? equals + 1 : (i + 1 < argc ? argv[++i] : nullptr);
            if (!value) {
                // Example: "--format needs a value: text, gcc or json."
                problem = std::string(option->name) + " needs a value" +
                          (option->choices ? std::string(": ") + option->choices : std::string()) + ".";
                return eOptionRead_Bad;
            }
        }
        // Flags reach apply with a null value.
        if (!option->apply(value, problem)) return eOptionRead_Bad;
    }
    return eOptionRead_Ok;
}
