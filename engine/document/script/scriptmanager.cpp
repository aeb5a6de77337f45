// The Lua host: the state's lifetime and libraries, the engine's Lua globals
// (Console_Print, _ALERT, __error_handler, __script_execute, math.sqrt and
// math.rsqrt), running buffers and script files, and error reports. The
// sandbox for file text is in scriptsandbox.cpp. No GL. No wx.
//
// Sections: report and number helpers; the engine's Lua globals; start-up,
// shutdown and registration; running buffers; error reports.
#include "document/script/scriptmanager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "document/core/engine.h"
#include "document/vfs/vfs.h"

// Fatal error for a use of the state before Init, with the place of the check.
#define SCRIPT_REPORT_NOT_INITIALIZED() \
    Engine_FatalError(1, "ScriptManager not initialized. (%s:%i)\n", __FILE__, __LINE__)

namespace {

const char* const FATAL_SCRIPT_ERROR = "Scripting error occured, shutting down.\n\nDescription:\n%s\n";

// A report built while Lua may unwind the C stack with longjmp: a plain
// buffer with nothing to destroy. Longer reports are cut.
struct reportText_t {
    char text[8192];
    size_t length = 0;

    reportText_t() { text[0] = '\0'; }
    void Append(const char* part) {
        const size_t room = sizeof(text) - 1 - length;
        const size_t count = std::min(std::strlen(part), room);
        std::memcpy(text + length, part, count);
        length += count;
        text[length] = '\0';
    }
};

// The text of an error object without converting it (a conversion could
// raise another error).
const char* ErrorText(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? lua_tostring(L, index)
                                             : "(error object is not a string)";
}

// Numbers as the console shows them: integers in full, other numbers with 14
// significant digits, independent of the process locale.
void FormatNumber(lua_State* L, int index, char* buffer, size_t size) {
    std::to_chars_result result;
    if (lua_isinteger(L, index))
        result = std::to_chars(buffer, buffer + size - 1, lua_tointeger(L, index));
    else
        result = std::to_chars(buffer, buffer + size - 1, lua_tonumber(L, index),
                               std::chars_format::general, 14);
    *(result.ec == std::errc() ? result.ptr : buffer) = '\0';
}

// Console_Print(...): strings and numbers, in order, without separators.
int ConsolePrint(lua_State* L) {
    CConsole* console = CConsole::GetInstance();
    const int count = lua_gettop(L);
    for (int i = 1; i <= count; ++i) {
        const int type = lua_type(L, i);
        if (type == LUA_TSTRING) {
            console->Print("%s", lua_tostring(L, i));
        } else if (type == LUA_TNUMBER) {
            char number[64];
            FormatNumber(L, i, number, sizeof(number));
            console->Print("%s", number);
        }
    }
    return 0;
}

// _ALERT(message): the error hook for buffers and files.
int Alert(lua_State* L) {
    CScriptManager::GetInstance()->ReportAlert(lua_gettop(L) > 0 ? ErrorText(L, -1) : "");
    return 0;
}

// math.sqrt and math.rsqrt in single precision.
int MathSqrt(lua_State* L) {
    const float value = static_cast<float>(luaL_checknumber(L, 1));
    lua_pushnumber(L, std::sqrt(value));
    return 1;
}

int MathRsqrt(lua_State* L) {
    const float value = static_cast<float>(luaL_checknumber(L, 1));
    lua_pushnumber(L, 1.0f / std::sqrt(value));
    return 1;
}

// load(chunk [, name [, mode [, env]]]) with the mode forced to text: binary
// chunks are not checked by Lua and can crash the interpreter. The original
// load is upvalue 1; an absent env stays absent.
int LoadTextOnly(lua_State* L) {
    if (lua_gettop(L) < 3) lua_settop(L, 3);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// __script_execute(path): runs a script file from the virtual file system.
// Returns 1 when it ran, 0 when it is missing, empty or failed.
int ScriptExecute(lua_State* L) {
    if (lua_gettop(L) < 1 || lua_type(L, -1) != LUA_TSTRING)
        return luaL_error(L, "Invalid function argument.");
    lua_pushvalue(L, -1);
    lua_replace(L, 1);
    lua_settop(L, 1);
    const char* path = lua_tostring(L, 1);

    const long size = vfs_filesize(path);
    if (size <= 0 || size >= INT_MAX) {
        lua_pushinteger(L, 0);
        return 1;
    }
    // The buffer is a Lua object: an allocation failure raises a Lua error
    // before the file is opened, and the collector frees it.
    char* buffer = static_cast<char*>(lua_newuserdatauv(L, static_cast<size_t>(size) + 1, 0));
    const int handle = vfs_fopen(path, "rb");
    if (!handle) {
        lua_pushinteger(L, 0);
        return 1;
    }
    const int length = vfs_fread(handle, buffer, static_cast<int>(size));
    vfs_fclose(handle);

    CScriptManager* manager = CScriptManager::GetInstance();
    bool ran = false;
    if (length >= 0) {
        buffer[length] = '\0';
        ran = manager->RunBuffer(buffer, static_cast<size_t>(length), path);
    }
    if (!ran) manager->ReportFailure("Unable to execute script file %s\n", path);
    lua_pushinteger(L, ran ? 1 : 0);
    return 1;
}

// Adds where the error was raised: the function one level up, or, when that
// is a C function, the function that called it.
void AppendPlace(lua_State* L, reportText_t& report) {
    lua_Debug ar;
    if (!lua_getstack(L, 1, &ar)) return;
    lua_getinfo(L, "Sln", &ar);
    if (std::strcmp(ar.what, "C") == 0) {
        report.Append(" - Error occured in C function. Stack tracing...\n");
        report.Append(" - C Function: ");
        report.Append(ar.name ? ar.name : "");
        report.Append("\n");
        if (!lua_getstack(L, 2, &ar)) return;
        lua_getinfo(L, "Sln", &ar);
    }
    char line[32];
    std::snprintf(line, sizeof(line), " (Line: %d)\n", ar.currentline);
    // Lua marks file names with "@" and literal names with "=".
    const char* source = ar.source ? ar.source : "";
    if (*source == '@' || *source == '=') ++source;
    report.Append(" - Source: ");
    report.Append(source);
    report.Append("\n - Function: ");
    report.Append(ar.name ? ar.name : "");
    report.Append(line);
}

// Sets the global named by the light user data at 1 to the value at 2.
int SetGlobal(lua_State* L) {
    lua_settop(L, 2);
    lua_setglobal(L, static_cast<const char*>(lua_touserdata(L, 1)));
    return 0;
}

int PushVersion(lua_State* L) {
    lua_getglobal(L, "_VERSION");
    return 1;
}

}  // namespace

void CScriptManager::Init() {
    Shutdown();
    CConsole* console = CConsole::GetInstance();
    console->Print("\n^6==== Initializing ScriptManager ====\n");

    const scriptSandboxLimits_t settings = m_limits.settings;
    m_limits = limitState_t();
    m_limits.settings = settings;
    m_limits.heap = &m_heap;
    m_state = lua_newstate(&Allocate, &m_limits);
    if (!m_state) {
        console->PrintError("Unable to create the Lua state: out of memory.\n");
        return;
    }
    lua_atpanic(m_state, &ErrorReport);
    lua_pushcfunction(m_state, &OpenLibraries);
    if (!CallProtected(0, 0)) {
        Shutdown();
        return;
    }
    m_initialized = true;

    RegisterFunction("Console_Print", &ConsolePrint);
    RegisterFunction("__error_handler", &ErrorReport);
    RegisterFunction("_ALERT", &Alert);
    RegisterFunction("__script_execute", &ScriptExecute);

    lua_pushcfunction(m_state, &PushVersion);
    if (CallProtected(0, 1)) {
        console->Print(" ^5- ^15LUA Version: ^13%s\n", ErrorText(m_state, -1));
        lua_pop(m_state, 1);
    }
}

// Runs protected: base (coroutines are their own library), string, math
// with the engine's square roots, table; text-only load; the cut-down string
// methods of the sandbox.
int CScriptManager::OpenLibraries(lua_State* L) {
    const luaL_Reg libraries[] = {{LUA_GNAME, luaopen_base},
                                  {LUA_COLIBNAME, luaopen_coroutine},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_MATHLIBNAME, luaopen_math},
                                  {LUA_TABLIBNAME, luaopen_table}};
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    lua_getglobal(L, LUA_MATHLIBNAME);
    lua_pushcfunction(L, &MathSqrt);
    lua_setfield(L, -2, "sqrt");
    lua_pushcfunction(L, &MathRsqrt);
    lua_setfield(L, -2, "rsqrt");
    lua_pop(L, 1);

    // Scripts reach files only through the virtual file system.
    lua_getglobal(L, "load");
    lua_pushcclosure(L, &LoadTextOnly, 1);
    lua_setglobal(L, "load");
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");

    return OpenSandboxStrings(L);
}

void CScriptManager::Shutdown() {
    if (m_state) lua_close(m_state);
    m_state = nullptr;
    m_heap.Release();
    m_initialized = false;
    m_limits.active = false;
}

lua_State* CScriptManager::GetState() {
    if (!m_initialized) {
        SCRIPT_REPORT_NOT_INITIALIZED();
        return nullptr;
    }
    return m_state;
}

void CScriptManager::RegisterFunction(const char* name, lua_CFunction function) {
    if (!m_initialized) {
        SCRIPT_REPORT_NOT_INITIALIZED();
        return;
    }
    ENGINE_ASSERT_MSG(name && function, "A script function needs a name and a function.");
    if (!name || !function || !lua_checkstack(m_state, 3)) return;
    lua_pushcfunction(m_state, &SetGlobal);
    lua_pushlightuserdata(m_state, const_cast<char*>(name));
    lua_pushcfunction(m_state, function);
    CallProtected(2, 0);
}

bool CScriptManager::RunString(const char* text) {
    if (!m_initialized) {
        SCRIPT_REPORT_NOT_INITIALIZED();
        return false;
    }
    if (!text) text = "";
    if (RunBuffer(text, std::strlen(text), "stringChunk")) return true;
    ReportFailure("Unable to execute script buffer\n");
    return false;
}

bool CScriptManager::RunBuffer(const char* text, size_t length, const char* chunkName) {
    if (!m_initialized) {
        SCRIPT_REPORT_NOT_INITIALIZED();
        return false;
    }
    lua_State* L = m_state;
    if (!lua_checkstack(L, 2)) {
        ReportAlert("stack overflow");
        return false;
    }
    int status = luaL_loadbufferx(L, text, length, chunkName, "t");
    if (status == LUA_OK) status = lua_pcall(L, 0, 0, 0);
    if (status == LUA_OK) return true;
    ReportAlert(ErrorText(L, -1));
    lua_pop(L, 1);
    return false;
}

bool CScriptManager::CallProtected(int nargs, int nresults) {
    if (lua_pcall(m_state, nargs, nresults, 0) == LUA_OK) return true;
    reportText_t report;
    report.Append("Script Error: ");
    report.Append(ErrorText(m_state, -1));
    report.Append("\n");
    lua_pop(m_state, 1);
    ReportScriptError(report.text);
    return false;
}

int CScriptManager::ErrorReport(lua_State* L) {
    reportText_t report;
    const int count = lua_gettop(L);
    for (int i = 1; i <= count; ++i) {
        if (lua_type(L, i) != LUA_TSTRING) continue;
        report.Append("Script Error: ");
        report.Append(lua_tostring(L, i));
        report.Append("\n");
        AppendPlace(L, report);
    }
    GetInstance()->ReportScriptError(report.text);
    return 0;
}

void CScriptManager::ReportAlert(const char* message) {
    if (m_errorsFatal)
        Engine_FatalError(1, FATAL_SCRIPT_ERROR, message);
    else
        CConsole::GetInstance()->PrintError(
            "\nScripting error occured, shutting down.\n\nDescription:\n%s\n", message);
}

void CScriptManager::ReportScriptError(const char* description) {
    if (m_errorsFatal)
        Engine_FatalError(1, FATAL_SCRIPT_ERROR, description);
    else
        CConsole::GetInstance()->PrintError("\nLUA script error occured.\n\nDescription:\n%s\n",
                                            description);
}

void CScriptManager::ReportFailure(const char* format, ...) {
    char message[ENGINE_FATAL_ERROR_LENGTH + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    if (m_errorsFatal)
        Engine_FatalError(1, "%s", message);
    else
        CConsole::GetInstance()->PrintError("%s", message);
}
