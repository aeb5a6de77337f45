// The sandbox for text that comes from files: a fresh environment over a
// constants table, text-only compilation, cut-down string methods, and the
// limits on instructions, time, memory and string length enforced by the
// state's allocator and a count hook. No GL. No wx.
#include <ctime>
#include <cstdio>
#include <iterator>

#include "document/core/engine.h"
#include "document/script/scriptmanager.h"

namespace {

// Registry key of the table of string methods a sandboxed chunk may use.
char s_sandboxStringsKey;
// Registry key of the metatable of the last run's environment.
char s_environmentMetaKey;

// Methods whose work is linear in a string the limits keep short. Left out:
// rep (work far beyond its result), find, match, gmatch and gsub (patterns
// can backtrack for very long), format, pack, unpack and dump.
const char* const SANDBOX_STRING_METHODS[] = {"byte", "char", "len",    "lower",
                                              "reverse", "sub", "upper"};

struct sandboxCall_t {
    const char* text;
    size_t length;
    const char* chunkName;
    bool succeeded;
};

// Processor time of this thread: a busy machine or a slow build does not eat
// into a script's allowance the way wall-clock time would.
int64_t NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Points the string metatable's "__index" at the sandbox's methods. Pushes
// the metatable and its usual "__index" (two nils when strings have no
// metatable) for RestoreStringMethods.
void RestrictStringMethods(lua_State* L) {
    lua_pushliteral(L, "");
    if (!lua_getmetatable(L, -1)) {
        lua_pop(L, 1);
        lua_pushnil(L);
        lua_pushnil(L);
        return;
    }
    lua_remove(L, -2);
    lua_pushliteral(L, "__index");
    lua_rawget(L, -2);
    lua_pushliteral(L, "__index");
    lua_rawgetp(L, LUA_REGISTRYINDEX, &s_sandboxStringsKey);
    lua_rawset(L, -4);
}

// Pushes a metatable whose "__index" is the constants table at index. Runs
// over the same constants share one (a table fewer per material block): no
// chunk can reach it, as environments offer neither getmetatable nor the
// debug library, so none can change what another sees.
void PushEnvironmentMeta(lua_State* L, int constants) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &s_environmentMetaKey) == LUA_TTABLE) {
        lua_pushliteral(L, "__index");
        const bool same = lua_rawget(L, -2) == LUA_TTABLE && lua_rawequal(L, -1, constants);
        lua_pop(L, 1);
        if (same) return;
    }
    lua_pop(L, 1);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "__index");
    lua_pushvalue(L, constants);
    lua_rawset(L, -3);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &s_environmentMetaKey);
}

void RestoreStringMethods(lua_State* L, int metatable, int usualIndex) {
    if (!lua_istable(L, metatable)) return;
    lua_pushliteral(L, "__index");
    lua_pushvalue(L, usualIndex);
    lua_rawset(L, metatable);
}

}  // namespace

int CScriptManager::OpenSandboxStrings(lua_State* L) {
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_createtable(L, 0, static_cast<int>(std::size(SANDBOX_STRING_METHODS)));
    for (const char* name : SANDBOX_STRING_METHODS) {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_rawsetp(L, LUA_REGISTRYINDEX, &s_sandboxStringsKey);
    lua_pop(L, 1);
    return 0;
}

// Counts the bytes the state holds. While a sandboxed run is active it
// refuses growth beyond the memory ceiling and strings longer than the
// string limit; Lua turns a refusal into "not enough memory". Shrinking and
// freeing never fail.
void* CScriptManager::Allocate(void* userData, void* block, size_t oldSize, size_t newSize) {
    limitState_t* limits = static_cast<limitState_t*>(userData);
    // Without a block, oldSize names the kind of object being created.
    const size_t held = block ? oldSize : 0;
    if (newSize == 0) {
        if (block) limits->heap->Free(block, oldSize);
        limits->bytesInUse -= held;
        return nullptr;
    }
    if (limits->active && newSize > held) {
        if (!block && oldSize == LUA_TSTRING && newSize > limits->settings.maxString) {
            limits->refusedString = true;
            return nullptr;
        }
        if (limits->bytesInUse - held + newSize > limits->memoryCeiling) {
            limits->refusedMemory = true;
            return nullptr;
        }
    }
    void* result = block ? limits->heap->Resize(block, oldSize, newSize)
                         : limits->heap->Allocate(newSize);
    if (result) limits->bytesInUse = limits->bytesInUse - held + newSize;
    return result;
}

// Runs every SCRIPT_SANDBOX_HOOK_INTERVAL instructions in every thread of a
// sandboxed run (coroutines inherit the hook from the thread creating them)
// and adds them to one count. Once a limit is exceeded every following
// instruction of the run fails, so a protected call inside the chunk cannot
// swallow the stop. Threads that outlive the run drop the hook.
void CScriptManager::CountHook(lua_State* L, lua_Debug* /*ar*/) {
    void* userData = nullptr;
    lua_getallocf(L, &userData);
    limitState_t* limits = static_cast<limitState_t*>(userData);
    if (!limits->active) {
        lua_sethook(L, nullptr, 0, 0);
        return;
    }
    if (!limits->stopReason) {
        limits->instructions += SCRIPT_SANDBOX_HOOK_INTERVAL;
        if (limits->instructions > limits->settings.maxInstructions)
            limits->stopReason = "Script stopped: instruction limit exceeded";
        else if (limits->deadline == 0)
            limits->deadline = NowMilliseconds() + limits->settings.maxMilliseconds;
        else if (NowMilliseconds() > limits->deadline)
            limits->stopReason = "Script stopped: time limit exceeded";
        if (!limits->stopReason) return;
        lua_sethook(limits->mainThread, &CountHook, LUA_MASKCOUNT, 1);
        lua_sethook(L, &CountHook, LUA_MASKCOUNT, 1);
    }
    lua_pushstring(L, limits->stopReason);
    lua_error(L);
}

void CScriptManager::BeginLimits() {
    m_limits.active = true;
    m_limits.memoryCeiling = m_limits.bytesInUse + m_limits.settings.maxMemory;
    m_limits.refusedString = false;
    m_limits.refusedMemory = false;
    m_limits.instructions = 0;
    m_limits.deadline = 0;  // set by the first hook
    m_limits.stopReason = nullptr;
    m_limits.mainThread = m_state;
    lua_sethook(m_state, &CountHook, LUA_MASKCOUNT, SCRIPT_SANDBOX_HOOK_INTERVAL);
}

void CScriptManager::EndLimits() {
    m_limits.active = false;
    lua_sethook(m_state, nullptr, 0, 0);
}

bool CScriptManager::RunSandboxed(const char* text, size_t length, const char* chunkName,
                                  int constantsIndex) {
    m_lastSandboxFailure = eSandboxFailure_Run;
    if (!m_initialized) {
        Engine_FatalError(1, "ScriptManager not initialized. (%s:%i)\n", __FILE__, __LINE__);
        return false;
    }
    lua_State* L = m_state;
    if (m_limits.active) {
        ReportScriptError("Script Error: a sandboxed script cannot start another one\n");
        return false;
    }
    if (constantsIndex != 0) {
        constantsIndex = lua_absindex(L, constantsIndex);
        ENGINE_ASSERT_MSG(lua_istable(L, constantsIndex),
                          "The constants of a sandboxed script must be a table.");
        if (!lua_istable(L, constantsIndex)) return false;
    }
    if (!lua_checkstack(L, 3)) {
        ReportScriptError("Script Error: stack overflow\n");
        return false;
    }
    const int top = lua_gettop(L);
    sandboxCall_t call = {text ? text : "", text ? length : 0, chunkName ? chunkName : "?", false};
    lua_pushcfunction(L, &SandboxRun);
    lua_pushlightuserdata(L, &call);
    if (constantsIndex != 0)
        lua_pushvalue(L, constantsIndex);
    else
        lua_pushnil(L);
    if (CallProtected(2, 1) && call.succeeded) {
        m_lastSandboxFailure = eSandboxFailure_None;
        return true;
    }
    lua_settop(L, top);
    return false;
}

// Runs protected with the call record at 1 and the constants (or nil) at 2.
// Returns the environment table on success, nothing on failure.
int CScriptManager::SandboxRun(lua_State* L) {
    enum { eSlot_Call = 1, eSlot_Constants, eSlot_Environment, eSlot_Handler, eSlot_StringMeta,
           eSlot_StringIndex, eSlot_Chunk };
    sandboxCall_t* call = static_cast<sandboxCall_t*>(lua_touserdata(L, eSlot_Call));
    CScriptManager* self = GetInstance();

    lua_newtable(L);
    if (lua_istable(L, eSlot_Constants)) {
        PushEnvironmentMeta(L, eSlot_Constants);
        lua_setmetatable(L, eSlot_Environment);
    }
    lua_pushcfunction(L, &ErrorReport);
    RestrictStringMethods(L);

    self->BeginLimits();
    int status = luaL_loadbufferx(L, call->text, call->length, call->chunkName, "t");
    const bool loaded = status == LUA_OK;
    if (!loaded) self->m_lastSandboxFailure = eSandboxFailure_Compile;
    if (loaded) {
        lua_pushvalue(L, eSlot_Environment);
        lua_setupvalue(L, eSlot_Chunk, 1);  // a main chunk's only upvalue is _ENV
        status = lua_pcall(L, 0, 0, eSlot_Handler);
    }
    self->EndLimits();
    RestoreStringMethods(L, eSlot_StringMeta, eSlot_StringIndex);

    if (status != LUA_OK) {
        // The message handler reported runtime errors; Lua does not call it
        // for load errors, memory errors and errors inside the handler.
        if (!loaded || status != LUA_ERRRUN) self->ReportSandboxFailure(L);
        lua_gc(L, LUA_GCCOLLECT);  // give back what the failed script held
        return 0;
    }
    call->succeeded = true;
    lua_pushvalue(L, eSlot_Environment);
    return 1;
}

void CScriptManager::ReportSandboxFailure(lua_State* L) {
    char description[1024];
    const char* message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1)
                                                          : "(error object is not a string)";
    const char* reason = m_limits.refusedString   ? " - Script stopped: string length limit exceeded\n"
                         : m_limits.refusedMemory ? " - Script stopped: memory limit exceeded\n"
                                                  : "";
    std::snprintf(description, sizeof(description), "Script Error: %s\n%s", message, reason);
    ReportScriptError(description);
}
