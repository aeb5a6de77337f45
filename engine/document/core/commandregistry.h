// The command registry: named console commands and console variables, and
// running command lines and command files ("execute"). Commands and
// variables are found whatever the letter case of their names.
// No GL. No wx.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/core/commandtext.h"
#include "document/core/cvar.h"
#include "document/core/sigslot.h"
#include "document/core/singleton.h"

// The most arguments a command describes.
constexpr int COMMAND_MAX_ARGS = 8;

struct commandArg_t {
    const char* name = nullptr;
    const char* type = nullptr;  // a type word such as "string", for readers
    bool optional = false;
};

// What code passes to CCommandRegistry::AddCommand. A toggle command (one
// with a toggle callback) is named with a leading plus sign and reached with
// "+name" (true) and "-name" (false).
struct commandInfo_t {
    const char* name = nullptr;
    CVoidSlot* callback = nullptr;
    CBoolSlot* toggleCallback = nullptr;
    int numArgs = 0;  // at most COMMAND_MAX_ARGS
    commandArg_t args[COMMAND_MAX_ARGS];
};

class CConsoleCommand {
public:
    struct argument_t {
        std::string name;
        std::string type;
        bool optional = false;
    };

    std::string m_name;                 // as registered
    std::string m_key;                  // the name lower-cased
    bool m_state = false;               // last value given through +name / -name
    bool m_toggle = false;              // true when it has a toggle callback
    CVoidSlot* m_callback = nullptr;    // counted reference, or null
    CBoolSlot* m_toggleCallback = nullptr;  // counted reference, or null
    int m_required = 0;                 // arguments that are not optional
    int m_numArgs = 0;
    argument_t m_args[COMMAND_MAX_ARGS];
};

class CCommandRegistry : public CSingleton<CCommandRegistry> {
    friend class CSingleton<CCommandRegistry>;

public:
    // Returns the new command, the existing one of that name, or null when no
    // callback is given.
    CConsoleCommand* AddCommand(const commandInfo_t& info);
    // A leading plus or minus sign of the name is ignored. False when absent.
    bool RemoveCommand(const char* name);
    // Case-insensitive; a leading "/" or "\" and then a leading sign are skipped.
    CConsoleCommand* FindCommand(const char* text) const;

    // Refuses (null) a name that exists and malformed records.
    CVar* AddVariable(const cvarInfo_t& info);
    // Case-insensitive; a leading "/" or "\" is skipped.
    CVar* FindVariable(const char* name) const;
    bool RemoveVariable(const char* name);

    // Runs one command line; with echo off, unknown commands pass silently.
    void Execute(const char* line, bool echo);
    // Runs every line of a command file read through the VFS.
    void ExecuteFile(const char* path);
    // Runs the command lines found in command-file text.
    void ExecuteText(const char* data, size_t length);
    // Releases every callback and forgets all commands and variables.
    void Clear();

    // "execute", "toggle", "cmdlist", "listcmds", "cvarlist", "listcvars",
    // "cvartable".
    void RegisterBuiltInCommands();

    // The words of the line being run; word 0 is the command word as typed.
    int GetArgCount() const { return static_cast<int>(m_args.size()); }
    // The word, or "" past the last one.
    const char* GetArg(int index) const;
    // The command word being run: lower-cased, without "/", "\" or sign.
    const char* GetCommandWord() const { return m_commandWord.c_str(); }

    size_t GetCommandCount() const { return m_commandList.size(); }
    size_t GetVariableCount() const { return m_variableList.size(); }

private:
    CCommandRegistry() = default;
    ~CCommandRegistry() { Clear(); }

    void RunCommand(CConsoleCommand* command, const char* line, int sign, bool echo);
    void RunVariable(CVar* variable, bool echo);
    void PrintUsage(const CConsoleCommand* command) const;
    void PrintInvalid(const char* line, bool echo) const;

    void CmdExecute();
    void CmdToggle();
    void CmdListCommands();
    void CmdListVariables();
    void CmdVariableTable();

    std::string m_commandWord;  // at most COMMAND_MAX_LENGTH characters
    std::unordered_map<std::string, CConsoleCommand*> m_commandMap;  // by key
    std::vector<std::unique_ptr<CConsoleCommand>> m_commandList;     // registration order
    std::vector<std::string> m_args;  // words of the line being run
    std::unordered_map<std::string, CVar*> m_variableMap;  // by lower-cased name
    std::vector<std::unique_ptr<CVar>> m_variableList;     // registration order
    bool m_runtimeLocked = false;  // never set; locked variables stay settable
    int m_fileDepth = 0;  // command files being run, one inside another
};
