// The Lua host: owns the one Lua state, opens the allowed libraries, binds the
// engine's functions, runs text buffers and script files, and runs file text
// in a sandbox with instruction, time and memory limits. Every Lua error
// becomes a console report. No GL. No wx.
#pragma once
#include <cstddef>
#include <cstdint>

#include <lua.hpp>

#include "document/core/console.h"
#include "document/core/singleton.h"
#include "document/script/scriptheap.h"

// Limits of one sandboxed run (RunSandboxed). A material block of 1,000
// stage tables takes about 22,000 instructions and 0.7 MB (5,000 tables:
// 110,000 and 3.6 MB, compiled code included); "while true do end" is
// stopped after about 50 ms.
constexpr uint64_t SCRIPT_SANDBOX_MAX_INSTRUCTIONS = 10000000;  // Lua VM instructions
constexpr size_t SCRIPT_SANDBOX_MAX_MEMORY = 16 * 1024 * 1024;  // bytes of growth
// The longest string a sandboxed chunk may create, literals included. Keeps
// the C work behind one instruction (comparing, concatenating, copying)
// small, so that the limits below are checked often enough.
constexpr size_t SCRIPT_SANDBOX_MAX_STRING = 64 * 1024;         // bytes
// Processor-time safety net for work the instruction count does not see.
constexpr uint32_t SCRIPT_SANDBOX_MAX_MILLISECONDS = 2000;
// How often the count hook runs, in instructions.
constexpr int SCRIPT_SANDBOX_HOOK_INTERVAL = 1000;

struct scriptSandboxLimits_t {
    uint64_t maxInstructions = SCRIPT_SANDBOX_MAX_INSTRUCTIONS;
    size_t maxMemory = SCRIPT_SANDBOX_MAX_MEMORY;
    size_t maxString = SCRIPT_SANDBOX_MAX_STRING;
    uint32_t maxMilliseconds = SCRIPT_SANDBOX_MAX_MILLISECONDS;
};

class CScriptManager : public CSingleton<CScriptManager> {
    friend class CSingleton<CScriptManager>;

public:
    // (Re)starts the Lua state: base (without dofile and loadfile; load
    // accepts text only), coroutine, string, math and table libraries, the
    // engine's globals, and the start-up lines in the console.
    void Init();
    // Closes the state; everything scripts defined is lost.
    void Shutdown();
    bool IsInitialized() const { return m_initialized; }

    // The state, or null (with a fatal-error report) before Init.
    lua_State* GetState();
    // Binds a native function to a global name.
    void RegisterFunction(const char* name, lua_CFunction function);
    // Compiles the text as the text-only chunk "stringChunk" and runs it
    // protected in the global environment. Errors go through "_ALERT", then
    // "Unable to execute script buffer" is reported; returns false.
    bool RunString(const char* text);

    // Runs text that came from a file, isolated from the rest of the state:
    //  - the text is compiled on its own as a text-only chunk (binary chunks
    //    are refused) named chunkName (a leading "@" makes Lua's messages
    //    read "name:line:"); nothing is pasted around it;
    //  - its globals live in a fresh environment table whose metatable's
    //    "__index" is the table at constantsIndex (0: no constants), so
    //    global assignments land in that table and unassigned names read the
    //    constants; no library or engine function is visible;
    //  - it runs protected with ErrorReport as message handler, under the
    //    limits of GetSandboxLimits (instructions counted across every
    //    coroutine it creates, processor time, memory growth, string length);
    //  - string methods reached through the string metatable are cut down to
    //    byte, char, len, lower, sub, upper and reverse for the run (no rep,
    //    find, match, gmatch, gsub, format, pack, dump) and restored after.
    // Success: returns true and leaves the environment table on the top of
    // the stack; the caller reads the tables the chunk built and pops it.
    // Failure (syntax error, runtime error, a limit): the error is reported
    // in the console (fatal-error path when m_errorsFatal is set), the stack
    // is as before the call, and false is returned. The state stays usable.
    bool RunSandboxed(const char* text, size_t length, const char* chunkName,
                      int constantsIndex);
    // Why the last RunSandboxed returned false: the text did not compile
    // (a syntax error, or a limit reached while compiling), or it failed
    // later (a runtime error or limit, or the sandbox refused to start).
    // eSandboxFailure_None after a success.
    enum eSandboxFailure { eSandboxFailure_None, eSandboxFailure_Compile, eSandboxFailure_Run };
    eSandboxFailure GetLastSandboxFailure() const { return m_lastSandboxFailure; }
    bool IsSandboxActive() const { return m_limits.active; }
    const scriptSandboxLimits_t& GetSandboxLimits() const { return m_limits.settings; }
    void SetSandboxLimits(const scriptSandboxLimits_t& limits) { m_limits.settings = limits; }

    // Loads a text-only chunk and runs it protected in the global
    // environment; errors go to the "_ALERT" report. Used by RunString and
    // "__script_execute".
    bool RunBuffer(const char* text, size_t length, const char* chunkName);

    // "__error_handler": logs a script error report with the place it was
    // raised (source, function, line). Usable as a message handler for
    // lua_pcall; returns no values.
    static int ErrorReport(lua_State* L);
    // Reports go through the fatal-error path when m_errorsFatal is set,
    // else to the console as errors.
    void ReportAlert(const char* message);           // the "_ALERT" report
    void ReportScriptError(const char* description); // the error report
    void ReportFailure(const char* format, ...) VANTREL_PRINTF(2, 3);

    // When set, script errors are fatal-error reports; when clear, console
    // errors. File readers clear it for the duration of one file.
    bool m_errorsFatal = true;

private:
    CScriptManager() = default;
    ~CScriptManager() { Shutdown(); }

    // Book-keeping of the allocator and the count hook; the allocator's user
    // data, so every thread of the state reaches it.
    struct limitState_t {
        scriptSandboxLimits_t settings;
        size_t bytesInUse = 0;           // bytes the state holds now
        bool active = false;             // a sandboxed run is going on
        size_t memoryCeiling = 0;        // bytes in use allowed while active
        bool refusedString = false;      // an allocation was refused: string too long
        bool refusedMemory = false;      // an allocation was refused: memory limit
        uint64_t instructions = 0;       // counted across all threads of the run
        // Thread processor time, milliseconds; 0 until the first hook of the
        // run sets it: reading the clock costs a system call, and most runs
        // (a material block) end before their first hook.
        int64_t deadline = 0;
        const char* stopReason = nullptr;  // set once a limit is exceeded
        lua_State* mainThread = nullptr;   // the thread running the sandbox
        CScriptHeap* heap = nullptr;       // where the state's blocks come from
    };

    static void* Allocate(void* userData, void* block, size_t oldSize, size_t newSize);
    static void CountHook(lua_State* L, lua_Debug* ar);
    static int OpenLibraries(lua_State* L);
    static int OpenSandboxStrings(lua_State* L);
    static int SandboxRun(lua_State* L);

    // Calls the function below nargs arguments in protected mode; a failure
    // is reported and leaves nothing of the call on the stack.
    bool CallProtected(int nargs, int nresults);
    void BeginLimits();
    void EndLimits();
    // Reports a failed sandboxed run that the message handler did not see.
    void ReportSandboxFailure(lua_State* L);

    lua_State* m_state = nullptr;  // owned; created by Init, closed by Shutdown
    CScriptHeap m_heap;            // the state's memory; released after the state is closed
    bool m_initialized = false;    // set by Init
    limitState_t m_limits;
    eSandboxFailure m_lastSandboxFailure = eSandboxFailure_None;  // set by RunSandboxed
};
