// The command registry: registration and lookup of commands and variables,
// running command lines and command files, and the built-in commands.
// No GL. No wx.
//
// Sections: helpers; commands; variables; running lines; command files;
// built-in commands.
#include "document/core/commandregistry.h"

#include <algorithm>
#include <cstring>

#include "document/core/console.h"
#include "document/vfs/vfs.h"

// Created during static initialisation, like the console.
static CCommandRegistry* const s_registryAtStart = CCommandRegistry::GetInstance();

namespace {

// Command files may run other command files up to this depth; deeper ones
// (such as a file that runs itself) are refused.
constexpr int COMMAND_MAX_FILE_DEPTH = 16;

// Bytes read from a command file at a time.
constexpr int COMMAND_FILE_CHUNK = 4096;

// Either kind of slash may prefix a console line, and FindCommand, FindVariable and Execute all
// skip one.
bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsSlash(char c) { return c == '/' || c == '\\'; }

// A lower-cased key without a leading sign.
std::string UnsignedKey(const char* name) {
    // Lower-cases first, then drops at most one leading sign: "+Attack" becomes "attack", the key
    // under which toggle commands are stored.
    std::string key = Command_ToKey(name);
    if (!key.empty() && IsSign(key[0])) key.erase(0, 1);
    return key;
}

// Null slots are skipped, since a command normally has either a plain or a toggle callback and the
// other stays null.
void ReleaseSlot(CSlotBase* slot) {
    if (slot) slot->Release();
}

// Matches by pointer identity; erasing the unique_ptr destroys the item, so callers must be done
// with it first.
template <class T>
void EraseFromList(std::vector<std::unique_ptr<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [item](const std::unique_ptr<T>& entry) { return entry.get() == item; }),
               list.end());
}

void CopyArguments(const commandInfo_t& info, CConsoleCommand& command) {
    // Counts outside 0 to COMMAND_MAX_ARGS are clamped, so 12 described arguments keep the first 8
    // and a negative count keeps none; m_required then counts only the non-optional ones among
    // those kept.
    command.m_numArgs = std::clamp(info.numArgs, 0, COMMAND_MAX_ARGS);
    command.m_required = 0;
    for (int i = 0; i < command.m_numArgs; ++i) {
        const commandArg_t& arg = info.args[i];
        CConsoleCommand::argument_t& copy = command.m_args[i];
        // Null name or type pointers are stored as empty strings.
        copy.name = arg.name ? arg.name : "";
        copy.type = arg.type ? arg.type : "";
        copy.optional = arg.optional;
        if (!arg.optional) ++command.m_required;
    }
}

}  // namespace

// ---- Commands ---------------------------------------------------------------

CConsoleCommand* CCommandRegistry::AddCommand(const commandInfo_t& info) {
    CConsole* console = CConsole::GetInstance();
    // Checks run in this order: missing name, duplicate, missing callback.
    if (!info.name || !*info.name) {
        console->PrintWarning("Unable to add registry command without a name\n");
        return nullptr;
    }
    // FindCommand strips a leading sign, so "+jump" and "jump" count as the same name here. On
    // this path the given callback gets no reference, which RegisterBuiltInCommands relies on to
    // delete its unused slot.
    if (CConsoleCommand* existing = FindCommand(info.name)) {
        console->PrintWarning("Unable to add registry command that already exists: %s\n", info.name);
        return existing;
    }
    if (!info.callback && !info.toggleCallback) {
        console->PrintWarning("No callback specified for registry command: %s\n", info.name);
        return nullptr;
    }
    auto command = std::make_unique<CConsoleCommand>();
    command->m_name = info.name;
    command->m_key = Command_ToKey(info.name);
    // A toggle callback wins when both are given; the registry holds one counted reference to the
    // slot it keeps, released in RemoveCommand or Clear.
    if (info.toggleCallback) {
        command->m_toggle = true;
        command->m_toggleCallback = info.toggleCallback;
        info.toggleCallback->AddRef();
    } else {
        command->m_callback = info.callback;
        info.callback->AddRef();
    }
    CopyArguments(info, *command);

    // Toggle commands are named "+name" and looked up without the sign.
    const std::string mapKey = command->m_toggle ? UnsignedKey(info.name) : command->m_key;
    // The raw pointer is taken before the move into the list, which owns the command; the map only
    // points into it.
    CConsoleCommand* added = command.get();
    m_commandList.push_back(std::move(command));
    m_commandMap[mapKey] = added;
    return added;
}

bool CCommandRegistry::RemoveCommand(const char* name) {
    if (!name) return false;
    // Looked up by the unsigned key, so both "+jump" and "jump" remove a toggle command; unlike
    // FindCommand, a leading slash is not skipped.
    const auto found = m_commandMap.find(UnsignedKey(name));
    if (found == m_commandMap.end()) return false;
    CConsoleCommand* command = found->second;
    // The map entry goes first and the list entry last, because erasing from the list destroys the
    // command whose slots are released in between.
    m_commandMap.erase(found);
    ReleaseSlot(command->m_callback);
    ReleaseSlot(command->m_toggleCallback);
    EraseFromList(m_commandList, command);
    return true;
}

CConsoleCommand* CCommandRegistry::FindCommand(const char* text) const {
    if (!text) return nullptr;
    if (IsSlash(*text)) ++text;
    if (IsSign(*text)) ++text;
    const auto found = m_commandMap.find(Command_ToKey(text));
    return found == m_commandMap.end() ? nullptr : found->second;
}

// Slots are released before the lists are cleared, since clearing destroys the commands and
// variables that hold them; the destructor relies on this.
void CCommandRegistry::Clear() {
    for (const auto& command : m_commandList) {
        ReleaseSlot(command->m_callback);
        ReleaseSlot(command->m_toggleCallback);
    }
    for (const auto& variable : m_variableList) ReleaseSlot(variable->m_callback);
    m_commandMap.clear();
    m_commandList.clear();
    m_variableMap.clear();
    m_variableList.clear();
}

// ---- Variables --------------------------------------------------------------

CVar* CCommandRegistry::AddVariable(const cvarInfo_t& info) {
    CConsole* console = CConsole::GetInstance();
    if (!info.name || !*info.name) {
        console->PrintWarning("Unable to add console variable without a name\n");
        return nullptr;
    }
    const std::string key = Command_ToKey(info.name);
    // A duplicate returns null here, whereas AddCommand returns the existing command.
    if (m_variableMap.count(key)) {
        console->PrintWarning("Unable to add console variable that already exists: %s\n", info.name);
        return nullptr;
    }
    // info.type is tested first because strchr also finds the string's terminating null, so a zero
    // type would otherwise count as known. String variables must also give a non-zero capacity.
    const bool knownType = info.type && std::strchr("bBfFiIsS", info.type);
    const bool isString = info.type == 's' || info.type == 'S';
    if (!knownType || !info.value || (isString && info.capacity == 0)) {
        console->PrintWarning("Invalid type, storage or capacity for console variable: %s\n",
                              info.name);
        return nullptr;
    }
    // The CVar is built from the whole record; the registry takes one counted reference on its
    // callback, if there is one.
    auto variable = std::make_unique<CVar>(info);
    if (info.callback) info.callback->AddRef();
    CVar* added = variable.get();
    m_variableList.push_back(std::move(variable));
    m_variableMap[key] = added;
    return added;
}

CVar* CCommandRegistry::FindVariable(const char* name) const {
    if (!name) return nullptr;
    // Only a slash is skipped, not a sign, unlike FindCommand.
    if (IsSlash(*name)) ++name;
    const auto found = m_variableMap.find(Command_ToKey(name));
    return found == m_variableMap.end() ? nullptr : found->second;
}

bool CCommandRegistry::RemoveVariable(const char* name) {
    CVar* variable = FindVariable(name);
    if (!variable) return false;
    // Erased by the key of the stored name, so a lookup through "/Name" still removes the right
    // entry.
    m_variableMap.erase(Command_ToKey(variable->m_name.c_str()));
    ReleaseSlot(variable->m_callback);
    EraseFromList(m_variableList, variable);
    return true;
}

// ---- Running lines ----------------------------------------------------------

const char* CCommandRegistry::GetArg(int index) const {
    // Out-of-range indexes give "", so commands can read optional arguments without checking the
    // count. The pointer stays valid until the next Execute replaces m_args.
    if (index < 0 || index >= GetArgCount()) return "";
    return m_args[index].c_str();
}

void CCommandRegistry::Execute(const char* line, bool echo) {
    if (!line || !*line) return;
    // The command-file reader keeps one character past COMMAND_MAX_LENGTH, so over-long file lines
    // are refused here.
    if (std::strlen(line) > COMMAND_MAX_LENGTH) {
        CConsole::GetInstance()->PrintError("Console command exceeds maximum length.\n");
        return;
    }
    std::vector<std::string> words = Command_SplitWords(line);
    // A line of only spaces splits to nothing and leaves the previous words in place.
    if (words.empty()) return;
    m_args = std::move(words);

    // Example: "/+Attack now" gives m_args {"/+Attack", "now"}, word "attack" and sign +1.
    // Commands are searched before variables, so a command shadows a variable with the same key.
    std::string word = Command_ToKey(m_args[0].c_str());
    if (!word.empty() && IsSlash(word[0])) word.erase(0, 1);
    int sign = 0;  // +1 for "+name", -1 for "-name"
    if (!word.empty() && IsSign(word[0])) {
        sign = word[0] == '+' ? 1 : -1;
        word.erase(0, 1);
    }
    m_commandWord = word;

    const auto command = m_commandMap.find(word);
    if (command != m_commandMap.end()) {
        RunCommand(command->second, line, sign, echo);
        return;
    }
    const auto variable = m_variableMap.find(word);
    if (variable != m_variableMap.end()) {
        RunVariable(variable->second, echo);
        return;
    }
    if (echo) CConsole::GetInstance()->Print("^1*Invalid Command or Variable.\n^15");
}

void CCommandRegistry::RunCommand(CConsoleCommand* command, const char* line, int sign, bool echo) {
    // Word 0 is the command word, so a command with one required argument needs two words:
    // "execute" alone prints its usage.
    if (GetArgCount() < command->m_required + 1) {
        PrintUsage(command);
        return;
    }
    // Without a sign only a plain callback runs, so "jump" typed for a toggle command is invalid.
    // With a sign only a toggle command is valid: "+name" sets the state to true and "-name" to
    // false before the callback receives it.
    if (sign == 0) {
        if (command->m_callback)
            command->m_callback->Invoke();
        else
            PrintInvalid(line, echo);
        return;
    }
    if (command->m_toggle && command->m_toggleCallback) {
        command->m_state = sign > 0;
        command->m_toggleCallback->Invoke(command->m_state);
    } else {
        PrintInvalid(line, echo);
    }
}

// One word shows the value; otherwise the second word is the new value and any further words are
// ignored.
void CCommandRegistry::RunVariable(CVar* variable, bool echo) {
    if (GetArgCount() == 1)
        variable->Show();
    else
        variable->Set(GetArg(1), echo);
}

void CCommandRegistry::PrintUsage(const CConsoleCommand* command) const {
    CConsole* console = CConsole::GetInstance();
    console->Print("^15Usage: ^6%s^5", command->m_name.c_str());
    // Optional arguments print in brackets and required ones in parentheses, as in "Usage: execute
    // (file_name)".
    for (int i = 0; i < command->m_numArgs; ++i) {
        const CConsoleCommand::argument_t& arg = command->m_args[i];
        console->Print(arg.optional ? " [%s]" : " (%s)", arg.name.c_str());
    }
    console->Print("^15\n");
}

// Silent when echo is off, which is how command files run.
void CCommandRegistry::PrintInvalid(const char* line, bool echo) const {
    if (!echo) return;
    CConsole* console = CConsole::GetInstance();
    console->Print("^6>^15%s\n", line);
    console->Print("^1*Invalid Command or Variable.\n^15");
}

// ---- Command files ----------------------------------------------------------

void CCommandRegistry::ExecuteText(const char* data, size_t length) {
    CCommandFileReader reader;
    // Each completed line runs with echo off, and Finish flushes a last line that has no line end.
    // Null data runs nothing.
    for (size_t i = 0; data && i < length; ++i)
        if (reader.Feed(static_cast<unsigned char>(data[i]))) Execute(reader.Line().c_str(), false);
    if (reader.Finish()) Execute(reader.Line().c_str(), false);
}

void CCommandRegistry::ExecuteFile(const char* path) {
    CConsole* console = CConsole::GetInstance();
    // The path usually points into the argument list, which the file's own
    // lines replace.
    const std::string name = path ? path : "";
    // The depth check comes before opening, so a file that runs itself stops after
    // COMMAND_MAX_FILE_DEPTH levels, with the error printed at the innermost level.
    if (m_fileDepth >= COMMAND_MAX_FILE_DEPTH) {
        console->PrintError("Command files nested too deeply, not executing %s\n", name.c_str());
        return;
    }
    // An empty path yields handle 0 without any VFS call and is reported as a file that could not
    // be executed.
    const int handle = name.empty() ? 0 : vfs_fopen(name.c_str(), "rb");
    if (!handle) {
        console->Print("^14Warning: Could not execute file ^13%s^15\n", name.c_str());
        return;
    }
    // The depth rises only once the file is open and falls after it is closed, so nested "execute"
    // lines in the loop see the enclosing depth.
    ++m_fileDepth;
    CCommandFileReader reader;
    char chunk[COMMAND_FILE_CHUNK];
    int count = 0;
    // Bytes are fed one at a time, so a line may straddle chunk boundaries; the reader keeps the
    // partial line between chunks.
    while ((count = vfs_fread(handle, chunk, COMMAND_FILE_CHUNK)) > 0)
        for (int i = 0; i < count; ++i)
            if (reader.Feed(static_cast<unsigned char>(chunk[i]))) Execute(reader.Line().c_str(), false);
    if (reader.Finish()) Execute(reader.Line().c_str(), false);
    vfs_fclose(handle);
    --m_fileDepth;
    // A negative count ends the loop just like the end of the file. Lines read before the failure
    // have already run, and this error replaces the success message.
    if (count < 0) {
        console->PrintError("Could not read all of file %s\n", name.c_str());
        return;
    }
    console->Print(" ^5- ^15Executed file ^13%s^15.\n", name.c_str());
}

// ---- Built-in commands ------------------------------------------------------

void CCommandRegistry::RegisterBuiltInCommands() {
    struct builtIn_t {
        const char* name;
        void (CCommandRegistry::*method)();
        const char* argument;  // the one required argument, or null
    };
    // "cmdlist"/"listcmds" and "cvarlist"/"listcvars" are pairs of aliases bound to the same
    // member.
    const builtIn_t builtIns[] = {
        {"execute", &CCommandRegistry::CmdExecute, "file_name"},
        {"toggle", &CCommandRegistry::CmdToggle, "variable_name"},
        {"cmdlist", &CCommandRegistry::CmdListCommands, nullptr},
        {"listcmds", &CCommandRegistry::CmdListCommands, nullptr},
        {"cvarlist", &CCommandRegistry::CmdListVariables, nullptr},
        {"listcvars", &CCommandRegistry::CmdListVariables, nullptr},
        {"cvartable", &CCommandRegistry::CmdVariableTable, nullptr},
    };
    for (const builtIn_t& builtIn : builtIns) {
        commandInfo_t info;
        info.name = builtIn.name;
        // Each slot is new, and AddCommand takes a reference only when it registers the command.
        // If the name already existed, the count stays zero and the slot is deleted below.
        auto* slot = new CMemberVoidSlot<CCommandRegistry>(this, builtIn.method);
        info.callback = slot;
        if (builtIn.argument) {
            info.numArgs = 1;
            // A built-in describes at most one argument, always required, so RunCommand prints the
            // usage when it is missing.
            info.args[0] = {builtIn.argument, "string", false};
        }
        AddCommand(info);
        if (slot->GetRefCount() == 0) delete slot;  // already registered
    }
}

void CCommandRegistry::CmdExecute() { ExecuteFile(GetArg(1)); }

// GetArg(1) is present because "toggle" requires it. Toggle returns false for variables that are
// not boolean.
void CCommandRegistry::CmdToggle() {
    CConsole* console = CConsole::GetInstance();
    const char* name = GetArg(1);
    CVar* variable = FindVariable(name);
    if (!variable)
        console->Print("^15Unknown variable '%s'\n", name);
    else if (!variable->Toggle())
        console->Print("^15Variable '%s' is not of type boolean\n", name);
}

// Names print as registered and in registration order, so toggle commands show their plus sign.
void CCommandRegistry::CmdListCommands() {
    CConsole* console = CConsole::GetInstance();
    console->Print("\n^6==== Available Commands ====^15\n");
    for (const auto& command : m_commandList) console->Print("^15%s\n", command->m_name.c_str());
}

void CCommandRegistry::CmdListVariables() {
    CConsole* console = CConsole::GetInstance();
    console->Print("\n^6==== Available Variables ====^15\n");
    for (const auto& variable : m_variableList) console->Print("^15%s\n", variable->m_name.c_str());
}

void CCommandRegistry::CmdVariableTable() {
    CConsole* console = CConsole::GetInstance();
    console->Print("\n");
    console->Print("^6Variable Name                    Type R L C\n");
    console->Print("^5-------------------------------- ---- - - -\n^15");
    for (const auto& variable : m_variableList) {
        // Names are padded to 31 columns and the type shows as its letter, matching the header's
        // column widths. An X marks a variable that is read-only, locked or has a callback.
        console->Print(" %-31s %-4c %c %c %c\n", variable->m_name.c_str(), variable->m_type,
                       variable->m_readOnly ? 'X' : '-', variable->m_locked ? 'X' : '-',
                       variable->m_callback ? 'X' : '-');
    }
    console->Print("\n");
    console->Print("^5 - ^13R = Read Only\n");
    console->Print("^5 - ^13L = Locked during runtime\n");
    console->Print("^5 - ^13C = Has a callback\n");
}
