// Engine lifecycle: fatal errors, assertions, shutdown order and warnings,
// singleton destruction order, clean-up callbacks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/core/garbagecollector.h"
#include "document/core/ticks.h"
#include "document/enginestart.h"
#include "document/system/system.h"
#include "document/vfs/vfs.h"
#include "renderer/system/systemsdl.h"

namespace {

// A function-local static is built on first use, so the log exists whenever a singleton destructor
// writes to it, whatever order static initialisation takes.
std::vector<std::string>& DestructionLog() {
    static std::vector<std::string> log;
    return log;
}

// The destructor is private, so CSingleton, made a friend, is the only code that can destroy the
// instance; destroying it appends "old" to the log.
class OldSingleton : public CSingleton<OldSingleton> {
    friend class CSingleton<OldSingleton>;
    ~OldSingleton() { DestructionLog().push_back("old"); }
};
class NewSingleton : public CSingleton<NewSingleton> {
    friend class CSingleton<NewSingleton>;
    ~NewSingleton() { DestructionLog().push_back("new"); }
};

// Created during static initialisation, like the engine's managers.
[[maybe_unused]] OldSingleton* const g_oldAtStart = OldSingleton::GetInstance();

// Runs one initialise and shutdown cycle, discards stdout and returns stderr, where the
// shutdown-order warnings appear.
std::string RunFullCycle(bool beginShutdown) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Engine_Initialize();
    if (beginShutdown) Engine_BeginShutdown();
    Engine_Shutdown();
    testing::internal::GetCapturedStdout();
    return testing::internal::GetCapturedStderr();
}

TEST(EngineLifecycle, InitializeLogsTheBannerAndShutdownFreesSdl) {
    Engine_UseSdlSystem();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Engine_Initialize();
    EXPECT_TRUE(CConsole::GetInstance()->IsInitialized());
    // The text is read before shutdown because shutdown releases the console, as the IsInitialized
    // check below shows.
    const std::string text = CConsole::GetInstance()->GetText();
    Engine_BeginShutdown();
    Engine_Shutdown();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(text.find("^6==== Engine Initialization ====\n"), std::string::npos);
    for (const char* line : {"==== Engine Initialization ====\n", " - Compile Time: ",
                             " - Compile Type: ", " - SDL Version: 2."})
        EXPECT_NE(out.find(line), std::string::npos) << line;
    // Freeing SDL at shutdown is reported on stdout.
    EXPECT_NE(out.find("- Freeing SDL...Done\n"), std::string::npos);
    EXPECT_FALSE(CConsole::GetInstance()->IsInitialized());
    // Clears the SDL choice; the next test asserts that the standard system is the current one.
    Engine_SetSystem(nullptr);
}

// Without SDL installed (vantrel-cli) the engine runs on the standard
// library: no SDL line or note, a clock that starts near zero and advances,
// and a file-system mutex that locks.
TEST(EngineLifecycle, StandardSystemRunsWithoutSdl) {
    ASSERT_EQ(&Engine_GetSystem(), &Engine_StandardSystem());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Engine_Initialize();
    const std::string text = CConsole::GetInstance()->GetText();
    const int32_t first = Engine_GetTicks();
    int32_t later = first;
    // Spins until the tick count changes, capped at 100000000 tries so a clock that never advances
    // fails the check below instead of hanging.
    for (int spins = 0; later == first && spins < 100000000; ++spins) later = Engine_GetTicks();
    // The process id in the folder name keeps concurrent runs from sharing one folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantrel-system-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "a.txt") << "xyz";
    const int started = vfs_startup(folder.string().c_str());
    char read[4] = {};
    const int handle = vfs_fopen("a.txt", "rb");
    // A handle of 0 means the open failed; -1 then marks that no read happened.
    const int count = handle ? vfs_fread(handle, read, 3) : -1;
    if (handle) vfs_fclose(handle);
    vfs_shutdown();
    std::filesystem::remove_all(folder);
    Engine_BeginShutdown();
    Engine_Shutdown();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(text.find("==== Engine Initialization ====\n"), std::string::npos);
    EXPECT_EQ(text.find("SDL"), std::string::npos) << text;
    EXPECT_EQ(out.find("Freeing"), std::string::npos) << out;
    EXPECT_GE(first, 0);
    // 24 * 3600 * 1000 is one day in milliseconds.
    EXPECT_LT(first, 24 * 3600 * 1000) << "milliseconds since the process started";
    EXPECT_GT(later, first);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(count, 3);
    EXPECT_STREQ(read, "xyz");
}

// Skipping Engine_BeginShutdown still shuts the engine down but warns. The third cycle starts with
// the engine already shut down and warns that Engine_Initialize was not called.
TEST(EngineLifecycle, OutOfOrderShutdownWarnsAndStillShutsDown) {
    EXPECT_EQ(RunFullCycle(true), "");
    EXPECT_EQ(RunFullCycle(false), "WARNING: Engine_BeginShutdown NOT called!\n");

    testing::internal::CaptureStderr();
    Engine_BeginShutdown();
    Engine_Shutdown();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARNING: Engine_Initialize NOT called!\n");
}

// OldSingleton exists from static initialisation and NewSingleton is made here, so shutdown must
// destroy the newer one first and leave no instance of either.
TEST(EngineLifecycle, SingletonsAreDestroyedNewestFirst) {
    OldSingleton::GetInstance();
    NewSingleton::GetInstance();  // created lazily, after start-up
    DestructionLog().clear();
    RunFullCycle(true);
    const auto& log = DestructionLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "new");
    EXPECT_EQ(log[1], "old");
    EXPECT_FALSE(NewSingleton::HasInstance());
    EXPECT_FALSE(OldSingleton::HasInstance());
}

// With the console released, a fatal error goes straight to stderr, heading line included, with no
// prefix.
TEST(FatalError, BeforeConsoleInitGoesToStderrWithoutPrefix) {
    CConsole::GetInstance()->Release();
    testing::internal::CaptureStderr();
    Engine_FatalError(1, "disk %s\n", "gone");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "==== Fatal Error ====\ndisk gone\n");
}

// With the console initialised, each line, heading included, is printed as an error: with "Error:
// " on stderr and with "^1Error: " in the store.
TEST(FatalError, AfterConsoleInitBothLinesCarryTheErrorPrefix) {
    CConsole* console = CConsole::GetInstance();
    console->Init(65535, 255, 24, 64, 32);
    testing::internal::CaptureStderr();
    Engine_FatalError(1, "disk %s\n", "gone");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: ==== Fatal Error ====\nError: disk gone\n");
    EXPECT_STREQ(console->GetText(), "^1Error: ==== Fatal Error ====\n^1Error: disk gone\n");
    console->Release();
}

// When an assertion fails inside a listener during PrintWarning, the fatal-error report still
// reaches stderr, and the warning itself is written too.
TEST(FatalError, AnAssertionInsideAConsoleListenerReachesStandardError) {
    CConsole* console = CConsole::GetInstance();
    console->Init(65535, 255, 24, 64, 32);
    struct Failing {
        void OnText(const char*) { ENGINE_ASSERT_MSG(false, "listener broke"); }
    } failing;
    CMemberSlot<Failing>* slot = new CMemberSlot<Failing>(&failing, &Failing::OnText);
    console->ConnectOutput(slot);
    testing::internal::CaptureStderr();
    console->PrintWarning("outer\n");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error: ==== Fatal Error ====\nError: Assert Failed:\nlistener broke\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("Warning: outer\n"), std::string::npos) << err;
    // Disconnecting, releasing and freeing the deferred slot keeps the failing listener from
    // running in later tests.
    slot->Disconnect();
    console->Release();
    Slot_FreeDeferred();
}

// 2000 characters are cut to 1023, and nothing is appended after them.
TEST(FatalError, LongMessagesAreCutTo1023Characters) {
    CConsole::GetInstance()->Release();
    const std::string longText(2000, 'z');
    testing::internal::CaptureStderr();
    Engine_FatalError(1, "%s", longText.c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "==== Fatal Error ====\n" + std::string(1023, 'z'));
}

// A failed assertion reports and returns, so the following lines still run. A message, when given,
// comes first, then a blank line, then the condition with its file and line. An assertion that
// holds prints nothing.
TEST(FatalError, AssertionsReportConditionFileAndLineAndReturn) {
    CConsole::GetInstance()->Release();
    testing::internal::CaptureStderr();
    const int value = 3;
    ENGINE_ASSERT(value == 4);
    // __LINE__ - 1 is the line of the assertion just above, which is the line the report must
    // name.
    const int assertLine = __LINE__ - 1;
    ENGINE_ASSERT_MSG(value > 5, "value too small");
    const int messageLine = __LINE__ - 1;
    ENGINE_ASSERT(value == 3);  // holds: nothing reported
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string file = __FILE__;
    EXPECT_EQ(err, "==== Fatal Error ====\nAssert Failed:\nvalue == 4 (" + file + ":" +
                       std::to_string(assertLine) + ")\n==== Fatal Error ====\nAssert Failed:\n" +
                       "value too small\n\nvalue > 5 (" + file + ":" +
                       std::to_string(messageLine) + ")\n");
}

std::vector<int> g_cleanupOrder;
int CleanupFirst() {
    g_cleanupOrder.push_back(1);
    return 10;
}
int CleanupSecond() {
    g_cleanupOrder.push_back(2);
    return 20;
}

// Shutdown first removes entries registered elsewhere. The same name may be registered twice. Each
// entry runs once, in registration order, and a second Shutdown runs nothing.
TEST(GarbageCollector, RunsEveryEntryInRegistrationOrderOnce) {
    CGarbageCollector* collector = CGarbageCollector::GetInstance();
    collector->Shutdown();  // start empty
    g_cleanupOrder.clear();
    collector->Register(&CleanupFirst, "same");
    collector->Register(&CleanupSecond, "same");  // same name: a second entry
    collector->Register(&CleanupFirst, "again");
    EXPECT_EQ(collector->GetCount(), 3u);
    collector->Shutdown();
    EXPECT_EQ(g_cleanupOrder, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(collector->GetCount(), 0u);
    EXPECT_FALSE(collector->IsVerbose());
    collector->Shutdown();  // nothing left to run
    EXPECT_EQ(g_cleanupOrder.size(), 3u);
}

TEST(GarbageCollector, EngineShutdownFreesDisconnectedSlots) {
    struct Sink {
        void OnText(const char*) {}
    } sink;
    testing::internal::CaptureStdout();
    Engine_Initialize();
    CConsole::GetInstance()->ConnectOutput(new CMemberSlot<Sink>(&sink, &Sink::OnText));
    Engine_BeginShutdown();
    Engine_Shutdown();  // console release queues the slot, "Slot Callbacks" frees it
    testing::internal::GetCapturedStdout();
    // After a full engine shutdown no disconnected slot is left waiting in the deferred list.
    EXPECT_EQ(Slot_DeferredCount(), 0u);
}

}  // namespace
