// Script manager: start-up, the engine's Lua globals, error reports, running
// buffers and script files, and the sandbox for file text with its limits.
//
// Sections: start-up; the engine's globals; RunString; __script_execute;
// the sandbox (isolation, refusals, limits).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "document/core/console.h"
#include "document/enginestart.h"
#include "document/script/scriptmanager.h"
#include "document/system/system.h"
#include "document/vfs/vfs.h"
#include "renderer/system/systemsdl.h"

namespace {

class ScriptManagerTest : public ::testing::Test {
protected:
    // SetUp starts both captures before Init, so the start-up banner goes into the capture and not
    // to the terminal. The console is cleared before and after Init, so each test's log starts
    // empty. m_errorsFatal is set to false so that script errors arrive as ordinary alerts; the
    // test at ErrorsFatalSendsReportsThroughTheFatalErrorPath shows what true does.
    void SetUp() override {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ClearLog();
        manager()->Init();
        manager()->m_errorsFatal = false;
        ClearLog();
    }
    void TearDown() override {
        // Restores the fatal flag and the default sandbox limits before Shutdown, so a test that
        // changed either does not pass them on to the next test in the same process.
        manager()->m_errorsFatal = true;
        manager()->SetSandboxLimits(scriptSandboxLimits_t());
        manager()->Shutdown();
        console()->Release();
        // Google Test reports failures on the captured standard output.
        const std::string out = testing::internal::GetCapturedStdout();
        // Both captures must be collected to end them. The stderr text is thrown away, and the
        // stdout text is printed only for a failed test, so passing tests stay quiet.
        testing::internal::GetCapturedStderr();
        if (HasFailure()) std::fputs(out.c_str(), stdout);
    }

    static CScriptManager* manager() { return CScriptManager::GetInstance(); }
    static CConsole* console() { return CConsole::GetInstance(); }
    // Fetched afresh on every call because Init replaces the state (see InitTwice...) and Shutdown
    // leaves it null. A pointer kept across those calls would refer to a closed state.
    static lua_State* L() { return manager()->GetState(); }
    static void ClearLog() {
        // Release followed by Init gives an empty console text, which the tests that expect Log()
        // to equal "" rely on.
        console()->Release();
        console()->Init(65535, 255, 24, 64, 32);
    }
    static std::string Log() { return console()->GetText(); }
    static bool LogHas(const std::string& text) { return Log().find(text) != std::string::npos; }

    static int GlobalType(const char* name) {
        // lua_getglobal both pushes the value and returns its type. The pop keeps the stack where
        // it was, so these helpers can run between checks that compare lua_gettop.
        const int type = lua_getglobal(L(), name);
        lua_pop(L(), 1);
        return type;
    }
    static double GlobalNumber(const char* name) {
        lua_getglobal(L(), name);
        // lua_tonumber yields 0 for a missing or non-numeric value. A nil global therefore reads
        // as 0.0 here; tests that must tell nil from zero use GlobalType.
        const double value = lua_tonumber(L(), -1);
        lua_pop(L(), 1);
        return value;
    }
    static std::string GlobalString(const char* name) {
        lua_getglobal(L(), name);
        size_t length = 0;
        const char* text = lua_tolstring(L(), -1, &length);
        // The length from lua_tolstring is used so that embedded zero bytes survive the copy, as
        // in a dumped binary chunk. A non-string gives the visible placeholder instead of a null
        // pointer.
        std::string value = text ? std::string(text, length) : "(not a string)";
        lua_pop(L(), 1);
        return value;
    }
    // A binary chunk, as string.dump makes it.
    static std::string BinaryChunk() {
        // The chunk stays in the global "dumped", which later code in the same state loads back.
        // Running the dumped function would set "marker", so a nil marker afterwards proves the
        // chunk never ran.
        EXPECT_TRUE(manager()->RunString("dumped = string.dump(function() marker = 1 end)"));
        return GlobalString("dumped");
    }
};

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Each search restarts one character past the previous hit, so overlapping matches count: "aa"
    // occurs twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// ---- start-up ---------------------------------------------------------------

TEST_F(ScriptManagerTest, InitOpensTheAllowedLibrariesAndTheEngineGlobals) {
    struct globalCase_t {
        const char* name;
        int type;
    };
    // The engine's four globals and the core tables must be present. Every library or loader that
    // reaches files, the operating system, modules or the debug interface must be nil.
    const globalCase_t cases[] = {
        {"Console_Print", LUA_TFUNCTION}, {"_ALERT", LUA_TFUNCTION},
        {"__error_handler", LUA_TFUNCTION}, {"__script_execute", LUA_TFUNCTION},
        {"string", LUA_TTABLE},  {"math", LUA_TTABLE},    {"table", LUA_TTABLE},
        {"coroutine", LUA_TTABLE}, {"pcall", LUA_TFUNCTION}, {"load", LUA_TFUNCTION},
        {"io", LUA_TNIL},        {"os", LUA_TNIL},        {"debug", LUA_TNIL},
        {"package", LUA_TNIL},   {"utf8", LUA_TNIL},      {"require", LUA_TNIL},
        {"dofile", LUA_TNIL},    {"loadfile", LUA_TNIL},
    };
    for (const globalCase_t& c : cases) EXPECT_EQ(GlobalType(c.name), c.type) << c.name;
    // rsqrt is a field of the math table rather than a global, so it is checked from inside a
    // script.
    EXPECT_TRUE(manager()->RunString("kind = type(math.rsqrt)"));
    EXPECT_EQ(GlobalString("kind"), "function");
}

// The log was cleared after SetUp's Init, so exactly two banners means one per explicit Init.
// "leftover" vanishing shows that each Init builds a new state rather than reusing the old one.
TEST_F(ScriptManagerTest, InitTwiceGivesAFreshStateAndPrintsTheStartUpLinesTwice) {
    ASSERT_TRUE(manager()->RunString("leftover = 1"));
    manager()->Init();
    manager()->Init();
    EXPECT_EQ(GlobalType("leftover"), LUA_TNIL);
    EXPECT_EQ(GlobalType("Console_Print"), LUA_TFUNCTION);
    const std::string log = Log();
    EXPECT_EQ(CountOf(log, "\n^6==== Initializing ScriptManager ====\n"), 2u);
    EXPECT_EQ(CountOf(log, " ^5- ^15LUA Version: ^13Lua 5.4\n"), 2u);
    // The banner must come before the version line.
    EXPECT_LT(log.find("Initializing ScriptManager"), log.find("LUA Version"));
}

TEST_F(ScriptManagerTest, UseBeforeInitReportsTheFatalError) {
    // After Shutdown there is no state. The calls below must all fail, and together they leave
    // four fatal reports, each naming the source file of the check that failed.
    manager()->Shutdown();
    EXPECT_EQ(manager()->GetState(), nullptr);
    manager()->RegisterFunction("f", &CScriptManager::ErrorReport);
    EXPECT_FALSE(manager()->RunString("x = 1"));
    EXPECT_FALSE(manager()->RunSandboxed("x = 1", 5, "block", 0));
    const std::string log = Log();
    EXPECT_EQ(CountOf(log, "^1Error: ==== Fatal Error ====\n"), 4u);
    EXPECT_EQ(CountOf(log, "^1Error: ScriptManager not initialized. ("), 4u);
    EXPECT_TRUE(LogHas("scriptmanager.h:") || LogHas("scriptmanager.cpp:"));
}

// A plain TEST rather than the fixture, because Engine_Initialize creates the script manager
// itself. The log positions must run: SDL version, then the ScriptManager banner, then the Lua
// version. After shutdown no instance may remain. The system is set back to null so later tests do
// not inherit SDL.
TEST(ScriptManagerStartUp, EngineInitializeStartsItAfterSdlAndShutdownDestroysIt) {
    Engine_UseSdlSystem();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Engine_Initialize();
    const std::string log = CConsole::GetInstance()->GetText();
    const bool initialized = CScriptManager::GetInstance()->IsInitialized();
    Engine_BeginShutdown();
    Engine_Shutdown();
    testing::internal::GetCapturedStdout();
    // Start-up and shutdown must write nothing to stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_TRUE(initialized);
    const size_t sdl = log.find(" ^5- ^15SDL Version: ");
    const size_t banner = log.find("\n^6==== Initializing ScriptManager ====\n");
    const size_t version = log.find(" ^5- ^15LUA Version: ^13Lua 5.4\n");
    ASSERT_NE(sdl, std::string::npos);
    ASSERT_NE(banner, std::string::npos);
    ASSERT_NE(version, std::string::npos);
    EXPECT_LT(sdl, banner);
    EXPECT_LT(banner, version);
    EXPECT_FALSE(CScriptManager::HasInstance());
    Engine_SetSystem(nullptr);
}

// ---- the engine's globals ---------------------------------------------------

TEST_F(ScriptManagerTest, ConsolePrintPrintsStringsAndNumbersBackToBackAndSkipsTheRest) {
    // 3.0 is a float but prints as "3", and -0.125 prints as "-0.125". 1 << 53 is the integer
    // 9007199254740992. 2^53 is a float, so it gives 9.007199254741e+15. The table, nil and true
    // add nothing.
    ASSERT_TRUE(manager()->RunString(
        "Console_Print('a', 1, {}, 2.5, nil, true, 'b', 3.0, -0.125, 1 << 53, 2^53)"));
    // Integers in full; other numbers with 14 significant digits.
    EXPECT_EQ(Log(), "a12.5b3-0.12590071992547409929.007199254741e+15");
}

TEST_F(ScriptManagerTest, MathSqrtAndRsqrtWorkInSinglePrecision) {
    // math.sqrt(2) must equal the float square root widened to double and differ from the double
    // one. That shows the result went through single precision. rsqrt(4) = 0.5 is exact in both
    // precisions.
    ASSERT_TRUE(manager()->RunString("root = math.sqrt(2) inverse = math.rsqrt(4)"));
    EXPECT_EQ(GlobalNumber("root"), static_cast<double>(std::sqrt(2.0f)));
    EXPECT_NE(GlobalNumber("root"), std::sqrt(2.0));
    EXPECT_EQ(GlobalNumber("inverse"), 0.5);
}

TEST_F(ScriptManagerTest, ErrorHandlerReportsSourceFunctionAndLine) {
    ASSERT_TRUE(manager()->RunString(
        "local function outer()\n  __error_handler(7, 'first', {}, 'second')\nend\nouter()"));
    const std::string place = " - Source: stringChunk\n - Function: outer (Line: 2)\n";
    EXPECT_EQ(Log(), "^1Error: \nLUA script error occured.\n\nDescription:\nScript Error: first\n" +
                         place + "Script Error: second\n" + place + "\n");
}

TEST_F(ScriptManagerTest, ErrorHandlerTracesPastACFunctionToItsCaller) {
    lua_State* state = L();
    const int top = lua_gettop(state);
    lua_pushcfunction(state, &CScriptManager::ErrorReport);
    const char* text = "local function inner()\n\n  error('deep')\nend\ninner()";
    ASSERT_EQ(luaL_loadbufferx(state, text, std::strlen(text), "=chunk", "t"), LUA_OK);
    EXPECT_NE(lua_pcall(state, 0, 0, top + 1), LUA_OK);
    // Removes both the handler and the error value left by the failed pcall.
    lua_settop(state, top);
    EXPECT_TRUE(LogHas("Description:\nScript Error: chunk:3: deep\n"
                       " - Error occured in C function. Stack tracing...\n"
                       " - C Function: error\n"
                       " - Source: chunk\n - Function: inner (Line: 3)\n"))
        << Log();
}

TEST_F(ScriptManagerTest, ErrorsFatalSendsReportsThroughTheFatalErrorPath) {
    // With the flag on, both the alert and the "Unable to execute" line take the fatal path, so
    // the log holds two fatal banners.
    manager()->m_errorsFatal = true;
    EXPECT_FALSE(manager()->RunString("x = = 1"));
    const std::string log = Log();
    EXPECT_EQ(CountOf(log, "^1Error: ==== Fatal Error ====\n"), 2u);
    EXPECT_TRUE(LogHas("^1Error: Scripting error occured, shutting down.\n\nDescription:\n"));
    EXPECT_TRUE(LogHas("^1Error: Unable to execute script buffer\n"));
}

// ---- RunString ----------------------------------------------------------------

TEST_F(ScriptManagerTest, RunStringFailureLogsTheAlertThenUnableToExecute) {
    struct failCase_t {
        const char* text;
        const char* message;
    };
    // One syntax error and one runtime error. Both must be reported the same way, with the alert
    // before the "Unable to execute script buffer" line.
    const failCase_t cases[] = {
        {"x = = 1", "[string \"stringChunk\"]:1: unexpected symbol near '='"},
        {"local t = nil\nt.x = 1", "[string \"stringChunk\"]:2: attempt to index a nil value"},
    };
    for (const failCase_t& c : cases) {
        ClearLog();
        const int top = lua_gettop(L());
        EXPECT_FALSE(manager()->RunString(c.text));
        // A failed run must leave the stack as it found it.
        EXPECT_EQ(lua_gettop(L()), top);
        const std::string log = Log();
        const size_t alert = log.find(
            std::string("^1Error: \nScripting error occured, shutting down.\n\nDescription:\n") +
            c.message);
        const size_t unable = log.find("^1Error: Unable to execute script buffer\n");
        ASSERT_NE(alert, std::string::npos) << log;
        ASSERT_NE(unable, std::string::npos) << log;
        EXPECT_LT(alert, unable);
    }
    // The state must still run code after both failures.
    EXPECT_TRUE(manager()->RunString("after = 1"));
}

TEST_F(ScriptManagerTest, BinaryChunksAreRefusedByRunStringAndLoad) {
    const std::string binary = BinaryChunk();
    // string.dump output begins with the escape byte followed by "Lua". RunString loads in text
    // mode only, so it refuses this.
    ASSERT_EQ(binary.substr(0, 4), "\x1bLua");
    ClearLog();
    EXPECT_FALSE(manager()->RunString(binary.c_str()));
    EXPECT_TRUE(LogHas("attempt to load a binary chunk (mode is 't')"));
    EXPECT_EQ(GlobalType("marker"), LUA_TNIL);

    // The load that scripts see refuses binary input even when called with mode 'b', while text
    // chunks still load.
    ASSERT_TRUE(manager()->RunString("f, why = load(dumped, 'b', 'b') g = load('return 5')"));
    EXPECT_EQ(GlobalType("f"), LUA_TNIL);
    EXPECT_NE(GlobalString("why").find("attempt to load a binary chunk"), std::string::npos);
    // h runs in env, so y lands there and the global y stays nil.
    ASSERT_TRUE(manager()->RunString("five = g() env = {} h = load('y = 1', 'c', 't', env) h()"));
    EXPECT_EQ(GlobalNumber("five"), 5.0);
    EXPECT_EQ(GlobalType("y"), LUA_TNIL);  // load's environment argument still works
}

// ---- __script_execute -----------------------------------------------------------

TEST_F(ScriptManagerTest, ScriptExecuteWithoutAStringRaisesInvalidFunctionArgument) {
    // A number, no argument at all, and a string followed by an extra table must each raise the
    // argument error. The run then fails.
    for (const char* text : {"__script_execute(42)", "__script_execute()",
                             "__script_execute('a.lua', {})"}) {
        ClearLog();
        EXPECT_FALSE(manager()->RunString(text)) << text;
        EXPECT_TRUE(LogHas("Invalid function argument.")) << text;
    }
}

TEST_F(ScriptManagerTest, ScriptExecuteOfAMissingFileReturnsZero) {
    // A file that does not exist yields 0 and logs nothing, unlike a file that exists but fails to
    // run (bad.lua below).
    ASSERT_TRUE(manager()->RunString("result = __script_execute('no/such/script.lua')"));
    EXPECT_EQ(GlobalNumber("result"), 0.0);
    EXPECT_EQ(Log(), "");
}

// Needs the virtual file system; skipped while it cannot start.
TEST_F(ScriptManagerTest, ScriptExecuteRunsFilesFromTheVirtualFileSystem) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test processes running at the same time from sharing
    // a folder.
    const fs::path folder = fs::temp_directory_path() /
                            ("vantrel_script_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string binary = BinaryChunk();
    const std::pair<const char*, std::string> files[] = {
        {"ok.lua", "executed = 42\n"}, {"empty.lua", ""}, {"bad.lua", "x = = 1\n"},
        {"binary.lua", binary}};
    // Binary mode writes the dumped chunk's bytes unchanged.
    for (const auto& file : files)
        std::ofstream(folder / file.first, std::ios::binary) << file.second;

    // Probes one open before running any script. If the file system did not start or cannot open
    // ok.lua, the folder is removed and the test ends as a failure naming it.
    const bool started = vfs_startup(folder.string().c_str()) != 0;
    const int probe = started ? vfs_fopen("ok.lua", "rb") : 0;
    if (probe) vfs_fclose(probe);
    if (!probe) {
        if (started) vfs_shutdown();
        fs::remove_all(folder);
        FAIL() << "the file system " << (started ? "cannot open ok.lua in " : "did not start on ")
               << folder;
    }
    ClearLog();
    ASSERT_TRUE(manager()->RunString(
        "ok = __script_execute('ok.lua') empty = __script_execute('empty.lua') "
        "bad = __script_execute('bad.lua') binary = __script_execute('binary.lua')"));
    // The results live in Lua globals, not in the files, so the file system and the folder can go
    // before the checks.
    vfs_shutdown();
    fs::remove_all(folder);

    // ok.lua ran and returned 1. The empty file, the syntax error and the binary chunk all return
    // 0. Only bad.lua logs "Unable to execute script file". The binary chunk is refused in text
    // mode, so marker stays nil.
    EXPECT_EQ(GlobalNumber("ok"), 1.0);
    EXPECT_EQ(GlobalNumber("executed"), 42.0);
    EXPECT_EQ(GlobalNumber("empty"), 0.0);
    EXPECT_EQ(GlobalNumber("bad"), 0.0);
    EXPECT_EQ(GlobalNumber("binary"), 0.0);
    EXPECT_EQ(GlobalType("marker"), LUA_TNIL);
    EXPECT_TRUE(LogHas("^1Error: Unable to execute script file bad.lua\n"));
    EXPECT_TRUE(LogHas("attempt to load a binary chunk (mode is 't')"));
}

// ---- the sandbox --------------------------------------------------------------------

class ScriptSandboxTest : public ScriptManagerTest {
protected:
    // Pushes a constants table: TRUE, ADD, and the named globals of the state.
    static void PushConstants(std::initializer_list<const char*> globals = {}) {
        // TRUE and ADD are plain integer entries. Each named global is copied in from the real
        // globals table, so the sandbox sees only the names a test lists.
        lua_newtable(L());
        lua_pushinteger(L(), 1);
        lua_setfield(L(), -2, "TRUE");
        lua_pushinteger(L(), 7);
        lua_setfield(L(), -2, "ADD");
        for (const char* name : globals) {
            lua_getglobal(L(), name);
            lua_setfield(L(), -2, name);
        }
    }
    // Runs text with the constants on the stack (popped afterwards); on
    // success keeps the environment on the stack.
    static bool Run(const std::string& text, std::initializer_list<const char*> globals = {}) {
        PushConstants(globals);
        // Taken after the constants are pushed, so top is the constants' index passed to
        // RunSandboxed.
        const int top = lua_gettop(L());
        const bool ran = manager()->RunSandboxed(text.data(), text.size(), "@block", top);
        // On success the environment is pushed above the constants, at top + 1.
        EXPECT_EQ(lua_gettop(L()), ran ? top + 1 : top);
        // Removing the constants lets the environment slide down into their slot, so callers find
        // it at -1.
        lua_remove(L(), top);  // the constants
        return ran;
    }
    // The type of a field of the environment on the top of the stack.
    static int FieldType(const char* name) {
        // Reads from the table at -1; callers must have the environment there.
        const int type = lua_getfield(L(), -1, name);
        lua_pop(L(), 1);
        return type;
    }
    static double FieldNumber(const char* name) {
        lua_getfield(L(), -1, name);
        const double value = lua_tonumber(L(), -1);
        lua_pop(L(), 1);
        return value;
    }
    // After a failure: the state runs the next sandboxed chunk and buffer,
    // with the full string methods back outside the sandbox.
    static void ExpectUsable() {
        // The environment from the run is popped. Then rep, which the sandbox hides, must work
        // again through RunString. That proves a failed run still restored the string methods.
        ASSERT_TRUE(Run("after = 1"));
        EXPECT_EQ(FieldNumber("after"), 1.0);
        lua_pop(L(), 1);
        EXPECT_TRUE(manager()->RunString("twice = ('ab'):rep(2)"));
        EXPECT_EQ(GlobalString("twice"), "abab");
    }
};

TEST_F(ScriptSandboxTest, AssignmentsLandInTheEnvironmentAndConstantsAreReadThroughIndex) {
    const int top = lua_gettop(L());
    // ADD = ADD + 1 reads 7 from the constants and stores 8 in the environment. UNKNOWN is in
    // neither table and reads nil. A local never reaches the environment.
    ASSERT_TRUE(Run("fixed = { { blendFunc = ADD, depthTest = TRUE, other = UNKNOWN } }\n"
                    "local hidden = 3\nADD = ADD + 1"));
    EXPECT_EQ(lua_gettop(L()), top + 1);
    EXPECT_EQ(FieldType("hidden"), LUA_TNIL);
    EXPECT_EQ(FieldNumber("ADD"), 8.0);  // the assignment shadows, the constant stays
    lua_getfield(L(), -1, "fixed");
    lua_rawgeti(L(), -1, 1);
    EXPECT_EQ(FieldNumber("blendFunc"), 7.0);
    EXPECT_EQ(FieldNumber("depthTest"), 1.0);
    EXPECT_EQ(FieldType("other"), LUA_TNIL);
    lua_settop(L(), top);

    // Without constants every unassigned name is nil.
    const std::string text = "seen = ADD";
    // Passing 0 gives no constants table.
    ASSERT_TRUE(manager()->RunSandboxed(text.data(), text.size(), "block", 0));
    EXPECT_EQ(FieldType("seen"), LUA_TNIL);
    lua_settop(L(), top);
    EXPECT_EQ(Log(), "");
}

TEST_F(ScriptSandboxTest, RealGlobalsAreNeitherVisibleNorChangeable) {
    // "secret" is set in the real globals. Every listed name, including _G and the loaders, must
    // read nil inside the sandbox.
    ASSERT_TRUE(manager()->RunString("secret = 5"));
    for (const char* name : {"Console_Print", "_G", "string", "setmetatable", "getmetatable",
                             "load", "require", "pcall", "secret", "__script_execute",
                             "_ALERT", "coroutine", "math", "print"}) {
        ASSERT_TRUE(Run(std::string("seen = ") + name)) << name;
        EXPECT_EQ(FieldType("seen"), LUA_TNIL) << name;
        lua_pop(L(), 1);
    }
    // Assignments to names that exist outside land only in the environment. The real secret,
    // Console_Print, string and _G must keep their values.
    ASSERT_TRUE(Run("secret = 9 Console_Print = 1 string = 2 _G = 3"));
    EXPECT_EQ(FieldNumber("secret"), 9.0);
    lua_pop(L(), 1);
    EXPECT_EQ(GlobalNumber("secret"), 5.0);
    EXPECT_EQ(GlobalType("Console_Print"), LUA_TFUNCTION);
    EXPECT_EQ(GlobalType("string"), LUA_TTABLE);
    EXPECT_EQ(GlobalType("_G"), LUA_TTABLE);
}

TEST_F(ScriptSandboxTest, CodeClosingTheBlockEarlyIsASyntaxError) {
    // The text is compiled as one whole chunk, so a leading "end" is a syntax error rather than
    // the end of a surrounding block. Console_Print never runs.
    EXPECT_FALSE(Run("end Console_Print(\"escaped\") function y()"));
    EXPECT_TRUE(LogHas("Script Error: block:1: <eof> expected near 'end'")) << Log();
    EXPECT_FALSE(LogHas("escaped"));
    ExpectUsable();
}

TEST_F(ScriptSandboxTest, LastFailureTellsCompileErrorsFromLaterOnes) {
    struct failureCase_t {
        const char* text;
        CScriptManager::eSandboxFailure failure;
    };
    // One character over SCRIPT_SANDBOX_MAX_STRING, and refused while compiling.
    const std::string longLiteral = "x = '" + std::string(SCRIPT_SANDBOX_MAX_STRING + 1, 'a') + "'";
    const failureCase_t cases[] = {
        {"x = ", CScriptManager::eSandboxFailure_Compile},
        {longLiteral.c_str(), CScriptManager::eSandboxFailure_Compile},
        {"x = nil + 1", CScriptManager::eSandboxFailure_Run},
        {"while true do end", CScriptManager::eSandboxFailure_Run},
        {"x = 1", CScriptManager::eSandboxFailure_None},
    };
    // The cases run in sequence on one state, and the last one succeeds. GetLastSandboxFailure
    // must therefore describe the latest call, with None replacing the earlier Run failure.
    for (const failureCase_t& c : cases) {
        const bool ran = Run(c.text);
        // Only a successful run leaves an environment to pop.
        if (ran) lua_pop(L(), 1);
        EXPECT_EQ(ran, c.failure == CScriptManager::eSandboxFailure_None) << c.text;
        EXPECT_EQ(manager()->GetLastSandboxFailure(), c.failure) << c.text;
    }
}

TEST_F(ScriptSandboxTest, BinaryChunksAreRefused) {
    const std::string binary = BinaryChunk();
    ClearLog();
    // Run passes the data pointer and size, so the embedded zero bytes reach the loader whole, and
    // it refuses the chunk for being binary.
    EXPECT_FALSE(Run(binary));
    EXPECT_TRUE(LogHas("attempt to load a binary chunk (mode is 't')"));
    EXPECT_EQ(GlobalType("marker"), LUA_TNIL);
}

TEST_F(ScriptSandboxTest, RuntimeErrorsAreReportedWithTheirPlace) {
    // The chunk name "@block" is reported as "block:2". The report also names the source.
    EXPECT_FALSE(Run("local a = 1\nlocal b = a + nil"));
    EXPECT_TRUE(LogHas("\nLUA script error occured.\n\nDescription:\nScript Error: block:2: "
                       "attempt to perform arithmetic on a nil value\n - Source: block\n"))
        << Log();
    ExpectUsable();
}

TEST_F(ScriptSandboxTest, RunawayScriptsAreStoppedAndTheStateStaysUsable) {
    struct runawayCase_t {
        const char* text;
        std::initializer_list<const char*> globals;
        const char* message;
    };
    // Besides the plain instruction, memory and string-length stops, the limits must reach into a
    // coroutine started by the script. pcall around an endless loop must not keep the run alive
    // either.
    const runawayCase_t cases[] = {
        {"while true do end", {}, "Script stopped: instruction limit exceeded"},
        {"local t = {} while true do t[#t + 1] = {} end", {},
         "Script Error: not enough memory\n - Script stopped: memory limit exceeded\n"},
        {"local s = 'x' while true do s = s .. s end", {},
         "Script Error: not enough memory\n - Script stopped: string length limit exceeded\n"},
        {"coroutine.wrap(function() while true do end end)()", {"coroutine"},
         "Script stopped: instruction limit exceeded"},
        // Each coroutine dies on its own; the count is shared, so the loop
        // around them stops as well.
        {"while true do coroutine.resume(coroutine.create(function() for i = 1, 5000 do end end)) end",
         {"coroutine"}, "Script stopped: instruction limit exceeded"},
        {"while true do pcall(function() while true do end end) end", {"pcall"},
         "Script stopped: instruction limit exceeded"},
    };
    for (const runawayCase_t& c : cases) {
        ClearLog();
        EXPECT_FALSE(Run(c.text, c.globals)) << c.text;
        EXPECT_TRUE(LogHas(c.message)) << c.text << "\n" << Log();
        // Each failure must also clear the active flag, or the next sandboxed run would be refused
        // as nested.
        EXPECT_FALSE(manager()->IsSandboxActive());
        ExpectUsable();
    }
}

TEST_F(ScriptSandboxTest, TheTimeLimitStopsWorkTheInstructionCountLetsThrough) {
    scriptSandboxLimits_t limits;
    // An instruction count this large cannot stop the loop, so only the 20 ms time limit can end
    // it.
    limits.maxInstructions = UINT64_MAX / 2;
    limits.maxMilliseconds = 20;
    manager()->SetSandboxLimits(limits);
    EXPECT_FALSE(Run("while true do end"));
    EXPECT_TRUE(LogHas("Script stopped: time limit exceeded")) << Log();
    ExpectUsable();
}

TEST_F(ScriptSandboxTest, LongStringLiteralsAreRefused) {
    // One character over the limit fails, while a 1000-character literal from the same text runs.
    const std::string literal(SCRIPT_SANDBOX_MAX_STRING + 1, 'x');
    EXPECT_FALSE(Run("s = '" + literal + "'"));
    EXPECT_TRUE(LogHas("string length limit exceeded")) << Log().substr(0, 200);
    ASSERT_TRUE(Run("s = '" + literal.substr(0, 1000) + "'"));
    lua_pop(L(), 1);
}

TEST_F(ScriptSandboxTest, StringMethodsAreCutDownDuringTheRunOnly) {
    // upper, len and sub stay available inside the sandbox.
    ASSERT_TRUE(Run("up = ('ab'):upper() len = ('abc'):len() sub = ('abc'):sub(2)"));
    lua_getfield(L(), -1, "up");
    EXPECT_STREQ(lua_tostring(L(), -1), "AB");
    lua_pop(L(), 1);
    EXPECT_EQ(FieldNumber("len"), 3.0);
    // Pops the environment after the last field read.
    lua_pop(L(), 1);
    // Each method must be missing during the run, so calling it fails with "attempt to call a nil
    // value".
    for (const char* method : {"rep", "find", "match", "gmatch", "gsub", "format", "dump"}) {
        ClearLog();
        EXPECT_FALSE(Run(std::string("r = ('x'):") + method + "('x')")) << method;
        EXPECT_TRUE(LogHas(std::string("attempt to call a nil value (method '") + method + "')"))
            << Log();
    }
    ExpectUsable();
}

TEST_F(ScriptSandboxTest, ThreadsOutlivingTheRunAreNotLimitedAfterIt) {
    scriptSandboxLimits_t limits;
    // 20000 instructions are far fewer than a 100000-iteration loop needs. The loop finishing
    // below shows the limit no longer applies to the thread after the run.
    limits.maxInstructions = 20000;
    manager()->SetSandboxLimits(limits);
    ASSERT_TRUE(Run("co = coroutine.create(function() local n = 0 "
                    "for i = 1, 100000 do n = n + 1 end return n end)",
                    {"coroutine"}));
    // Moves the coroutine from the environment into the real globals, so RunString can resume it
    // outside the sandbox.
    lua_getfield(L(), -1, "co");
    lua_setglobal(L(), "co");
    lua_pop(L(), 1);
    ASSERT_TRUE(manager()->RunString("ok, n = coroutine.resume(co)"));
    EXPECT_EQ(GlobalNumber("n"), 100000.0);
}

TEST_F(ScriptSandboxTest, ThousandsOfTableEntriesRunWithinTheLimits) {
    std::string text = "fixed = {\n";
    // 5000 entries, each with nested tables and a distinct string, must stay within the default
    // instruction, memory and string limits.
    for (int i = 0; i < 5000; ++i)
        text += "  { blendFunc = { ADD, 1 }, depthTest = TRUE, texMap = \"textures/t" +
                std::to_string(i) + ".tga\", tcMod = { { 1, 0.5 }, { 2, 1, 2 } } },\n";
    text += "}\n";
    ASSERT_TRUE(Run(text));
    lua_getfield(L(), -1, "fixed");
    // 5000 entries must arrive.
    EXPECT_EQ(luaL_len(L(), -1), 5000);
    // Pops the table and the environment.
    lua_pop(L(), 2);
    EXPECT_EQ(Log(), "");
}

TEST_F(ScriptSandboxTest, ANestedRunIsRefused) {
    // A host function that starts a second sandboxed run from inside one.
    lua_pushcfunction(L(), [](lua_State* state) -> int {
        // A lambda without captures converts to a lua_CFunction. The inner call must return false,
        // and the host function pushes that result back into the script.
        lua_pushboolean(state, CScriptManager::GetInstance()->RunSandboxed("x = 1", 5, "inner", 0));
        return 1;
    });
    lua_setglobal(L(), "nested");
    ASSERT_TRUE(Run("result = nested()", {"nested"}));
    lua_getfield(L(), -1, "result");
    // The outer run still succeeds; only the inner one is refused.
    EXPECT_TRUE(lua_isboolean(L(), -1) && !lua_toboolean(L(), -1));
    lua_pop(L(), 2);
    EXPECT_TRUE(LogHas("a sandboxed script cannot start another one"));
}

}  // namespace
