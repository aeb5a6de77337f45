// Console commands: word splitting, lookup, usage lines, the plus/minus
// forms, line length, command files, the built-in listing, typed lines and
// their history, and registration at engine start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_fixture.h"
#include "document/core/commandtext.h"
#include "document/enginestart.h"
#include "document/vfs/vfs.h"
#include "fixtures/temp_folder.h"
#include "fixtures/zip_writer.h"

namespace {

using words_t = std::vector<std::string>;

// This is the exact console text for an unknown or unusable command, colour codes included.
const char* const INVALID = "^1*Invalid Command or Variable.\n^15";

TEST(CommandText, SplitWordsTable) {
    struct splitCase_t {
        const char* line;
        words_t words;
    } cases[] = {
        {"a b", {"a", "b"}},
        {"  a    b   ", {"a", "b"}},                     // runs of spaces count as one
        {"a\tb c", {"a\tb", "c"}},                       // tabs are ordinary characters
        {"say \"hello  world\"", {"say", "hello  world"}},
        {"say \"\"", {"say", ""}},                       // empty quoted word is kept
        {"say \"\" x", {"say", "", "x"}},
        {"say \"a \\\"q\\\" b\"", {"say", "a \"q\" b"}},  // \" inside quotes
        {"say \"a\\nb\"", {"say", "a\\nb"}},             // other escapes keep both characters
        {"ab\"c d\"ef", {"abc d", "ef"}},                // quote in mid-word continues it
        {"\"ab\"cd", {"ab", "cd"}},                      // the closing quote ends the word
        {"a\\\"b c\"", {"a\\b c"}},                      // no escapes outside quotes
        {"say \"open end", {"say", "open end"}},         // unclosed quote runs to the end
        {"say \"", {"say"}},                             // ... and an empty one is dropped
        {"say \"tail\\", {"say", "tail\\"}},
        {"", {}},
        {"    ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Command_SplitWords(c.line), c.words) << c.line;
    // A null line gives no words, just like an empty line.
    EXPECT_TRUE(Command_SplitWords(nullptr).empty());
}

TEST_F(CommandTest, CommandReceivesTheSplitWords) {
    Recorder recorder;
    recorder.AddPlain("Say");
    // "Say" is found from "SAY" regardless of case. The last argument is an empty quoted word.
    registry()->Execute("SAY  one \"two three\" \"\"", true);
    ASSERT_EQ(recorder.runs.size(), 1u);
    // The words keep the case they were typed in, while GetCommandWord gives the lowercase form.
    // GetArg(4) is the empty quoted word.
    EXPECT_EQ(recorder.runs[0], (words_t{"SAY", "one", "two three", ""}));
    EXPECT_STREQ(registry()->GetCommandWord(), "say");
    EXPECT_STREQ(registry()->GetArg(4), "");
    // The echo flag prints nothing for a command that runs; only failures add text.
    EXPECT_EQ(Text(), "");
}

TEST_F(CommandTest, LookupIgnoresCaseSlashAndSign) {
    CConsoleCommand* execute = registry()->FindCommand("execute");
    ASSERT_NE(execute, nullptr);
    for (const char* text : {"EXECUTE", "/execute", "\\Execute", "+execute", "-execute", "/+eXecute"})
        EXPECT_EQ(registry()->FindCommand(text), execute) << text;
    EXPECT_EQ(registry()->FindCommand("execut"), nullptr);
    // A doubled slash is not stripped twice, so the lookup fails. A null name also finds nothing.
    EXPECT_EQ(registry()->FindCommand("//execute"), nullptr);
    EXPECT_EQ(registry()->FindCommand(nullptr), nullptr);

    // Each spelling on the command line reaches "execute", which then wants
    // its argument.
    for (const char* line : {"EXECUTE", "/execute", "\\Execute"}) {
        ClearText();
        registry()->Execute(line, false);
        // execute needs a file name, so without one it prints its usage line instead of running.
        EXPECT_EQ(Text(), "^15Usage: ^6execute^5 (file_name)^15\n") << line;
    }
}

TEST_F(CommandTest, UsageListsRequiredAndOptionalArguments) {
    Recorder recorder;
    // The third commandArg_t field marks an argument as optional. class (false) is shown in
    // parentheses and count (true) in square brackets.
    recorder.AddPlain("Spawn", {{"class", "string", false}, {"count", "int", true}});
    // With a required argument missing, the callback is not called and only the usage line is
    // printed.
    registry()->Execute("spawn", true);
    EXPECT_EQ(Text(), "^15Usage: ^6Spawn^5 (class) [count]^15\n");
    EXPECT_TRUE(recorder.runs.empty());

    registry()->Execute("spawn box", false);
    ASSERT_EQ(recorder.runs.size(), 1u);
    EXPECT_EQ(recorder.runs[0], (words_t{"spawn", "box"}));
}

TEST_F(CommandTest, PlusAndMinusReachToggleCommands) {
    Recorder recorder;
    // Registering a name with a leading plus makes a toggle, and the toggle is found by the name
    // without the sign.
    CConsoleCommand* forward = recorder.AddToggle("+Forward");
    ASSERT_NE(forward, nullptr);
    EXPECT_TRUE(forward->m_toggle);
    EXPECT_EQ(registry()->FindCommand("forward"), forward);

    // Plus sets the state and calls the callback with true, and minus does the same with false. A
    // slash may come before the sign.
    registry()->Execute("+forward", false);
    EXPECT_TRUE(forward->m_state);
    registry()->Execute("-FORWARD", false);
    EXPECT_FALSE(forward->m_state);
    registry()->Execute("/+forward", false);
    EXPECT_EQ(recorder.toggles, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Text(), "");

    // Without a sign a toggle command has nothing to call.
    registry()->Execute("forward", true);
    // With echo, the line is printed before INVALID, and the toggle callback is not called.
    EXPECT_EQ(Text(), std::string("^6>^15forward\n") + INVALID);
    EXPECT_EQ(recorder.toggles.size(), 3u);
}

TEST_F(CommandTest, PlainCommandWithSignIsInvalid) {
    Recorder recorder;
    recorder.AddPlain("jump");
    registry()->Execute("+jump", true);
    // A sign in front of a plain command is refused. With echo the line is printed before INVALID.
    EXPECT_EQ(Text(), std::string("^6>^15+jump\n") + INVALID);
    ClearText();
    // Without echo the same refusal prints nothing, and the callback is still not run.
    registry()->Execute("-jump", false);
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(recorder.runs.empty());
}

TEST_F(CommandTest, UnknownCommandIsReportedOnlyWithEcho) {
    registry()->Execute("nosuchthing 1 2", true);
    // For an unknown command only INVALID is printed, without the echoed line that a known but
    // unusable command gets.
    EXPECT_EQ(Text(), INVALID);
    ClearText();
    registry()->Execute("nosuchthing 1 2", false);
    EXPECT_EQ(Text(), "");
    // Empty, blank and null lines print nothing even with echo.
    registry()->Execute("", true);
    registry()->Execute("     ", true);
    registry()->Execute(nullptr, true);
    EXPECT_EQ(Text(), "");
}

TEST_F(CommandTest, LinesLongerThan1024CharactersAreRefused) {
    Recorder recorder;
    recorder.AddPlain("rec");
    std::string line = "rec " + std::string(1020, 'x');
    // 4 + 1020 makes 1024 characters, the longest line that is still accepted.
    ASSERT_EQ(line.size(), 1024u);
    registry()->Execute(line.c_str(), true);
    ASSERT_EQ(recorder.runs.size(), 1u);
    EXPECT_EQ(recorder.runs[0][1].size(), 1020u);
    EXPECT_EQ(Text(), "");

    line += 'x';
    // At 1025 characters the line is refused before it runs, and only the length error is printed.
    registry()->Execute(line.c_str(), true);
    EXPECT_EQ(recorder.runs.size(), 1u);
    EXPECT_EQ(Text(), "^1Error: Console command exceeds maximum length.\n");
}

TEST_F(CommandTest, AddCommandRefusesDuplicatesAndMissingCallbacks) {
    Recorder recorder;
    CConsoleCommand* first = recorder.AddPlain("Look");
    auto* spare = new CMemberVoidSlot<Recorder>(&recorder, &Recorder::OnRun);
    commandInfo_t again;
    again.name = "LOOK";
    again.callback = spare;
    // A name that differs only in case counts as a duplicate. The existing command comes back and
    // the new slot is left unreferenced, so the test deletes it itself.
    EXPECT_EQ(registry()->AddCommand(again), first);
    EXPECT_EQ(spare->GetRefCount(), 0);  // not stored
    delete spare;
    EXPECT_EQ(Text(), "^14Warning: Unable to add registry command that already exists: LOOK\n");

    ClearText();
    commandInfo_t none;
    none.name = "silent";
    // A command with neither a plain nor a toggle callback is not added, and null comes back.
    EXPECT_EQ(registry()->AddCommand(none), nullptr);
    EXPECT_EQ(Text(), "^14Warning: No callback specified for registry command: silent\n");
    EXPECT_EQ(registry()->FindCommand("silent"), nullptr);
}

TEST_F(CommandTest, RemoveAndClearReleaseCallbacks) {
    Recorder recorder;
    CConsoleCommand* forward = recorder.AddToggle("+forward");
    CSlotBase* slot = forward->m_toggleCallback;
    // The registry holds the only reference to the toggle's slot.
    EXPECT_EQ(slot->GetRefCount(), 1);
    const size_t deferred = Slot_DeferredCount();
    // Removal accepts the minus form. The slot is queued for deferred freeing rather than deleted,
    // which raises the deferred count by one.
    EXPECT_TRUE(registry()->RemoveCommand("-Forward"));
    EXPECT_EQ(Slot_DeferredCount(), deferred + 1);  // freed later by "Slot Callbacks"
    EXPECT_EQ(registry()->FindCommand("+forward"), nullptr);
    // The command is already gone, so a second removal reports false.
    EXPECT_FALSE(registry()->RemoveCommand("forward"));
    registry()->Execute("+forward", true);
    EXPECT_EQ(Text(), INVALID);
    EXPECT_TRUE(recorder.toggles.empty());

    const size_t commands = registry()->GetCommandCount();
    // Seven built-in commands remain once the toggle is removed.
    EXPECT_EQ(commands, 7u);
    registry()->Clear();
    EXPECT_EQ(registry()->GetCommandCount(), 0u);
    // Clear queues one more slot for each remaining command, on top of the one already queued.
    EXPECT_EQ(Slot_DeferredCount(), deferred + 1 + commands);
    EXPECT_EQ(registry()->FindCommand("execute"), nullptr);
}

TEST_F(CommandTest, CmdlistListsCommandsInRegistrationOrder) {
    Recorder recorder;
    recorder.AddToggle("+Zoom");
    // The built-ins come first in the order they were registered, then the test's command exactly
    // as spelled, plus sign and case kept.
    const std::string expected =
        "\n^6==== Available Commands ====^15\n"
        "^15execute\n^15toggle\n^15cmdlist\n^15listcmds\n^15cvarlist\n^15listcvars\n"
        "^15cvartable\n^15+Zoom\n";
    for (const char* line : {"cmdlist", "listcmds"}) {
        ClearText();
        registry()->Execute(line, false);
        EXPECT_EQ(Text(), expected) << line;
    }
}

TEST_F(CommandTest, SubmitLineEchoesAndKeepsHistoryNewestFirst) {
    console()->Release();
    // The last Init argument caps the history. A cap of 3 shows the oldest line dropping off.
    console()->Init(65535, 255, 24, 64, 3);
    Recorder recorder;
    recorder.AddPlain("rec");

    console()->SubmitLine("rec one", true);
    // SubmitLine with echo prints the line after a "^6>^15" prefix, then runs it.
    EXPECT_EQ(Text(), "^6>^15rec one\n");
    EXPECT_EQ(recorder.runs.size(), 1u);
    console()->SubmitLine("bogus", true);
    // An unknown line is echoed, reported and still remembered in the history.
    EXPECT_EQ(Text(), std::string("^6>^15rec one\n^6>^15bogus\n") + INVALID);

    console()->SubmitLine("rec quiet", false);  // neither echoed nor remembered
    EXPECT_EQ(recorder.runs.size(), 2u);
    EXPECT_EQ(console()->GetHistory(), (words_t{"bogus", "rec one"}));

    console()->SubmitLine("rec three", true);
    console()->SubmitLine("rec four", true);
    // The fourth remembered line pushes out "rec one", the oldest.
    EXPECT_EQ(console()->GetHistory(), (words_t{"rec four", "rec three", "bogus"}));
}

TEST_F(CommandTest, SubmitLineHistoryHoldsAtMost32Lines) {
    // 40 lines go in under the fixture's cap of 32, so line39 through line8 are kept (39 - 31 =
    // 8).
    for (int i = 0; i < 40; ++i) console()->SubmitLine(("line" + std::to_string(i)).c_str(), true);
    const words_t& history = console()->GetHistory();
    ASSERT_EQ(history.size(), 32u);
    EXPECT_EQ(history.front(), "line39");
    EXPECT_EQ(history.back(), "line8");
}

// ---- Command files ----------------------------------------------------------

class CommandFileTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // Every command file test can count the runs of "rec".
        recorder.AddPlain("rec");
    }
    // ExecuteText takes a pointer and a length, so embedded zero bytes reach it.
    void RunText(const std::string& text) { registry()->ExecuteText(text.data(), text.size()); }
    Recorder recorder;
};

TEST_F(CommandFileTest, LinesCommentsAndBlanks) {
    struct fileCase_t {
        const char* name;
        std::string text;
        std::vector<words_t> runs;
    } cases[] = {
        {"comment and blank lines are skipped",
         "# heading\n\n   \nrec a\n  # indented comment\nrec b\n", {{"rec", "a"}, {"rec", "b"}}},
        {"a comment ends with its line", "rec a # note\nrec b\n", {{"rec", "a"}, {"rec", "b"}}},
        {"the blank before # stays on the line", "rec \"a # \"quoted\"\n", {{"rec", "a "}}},
        {"leading blanks and tabs are dropped", " \t rec a\tb\n", {{"rec", "a\tb"}}},
        {"carriage returns end lines", "rec a\r\nrec b\rrec c", {{"rec", "a"}, {"rec", "b"}, {"rec", "c"}}},
        {"the last line needs no line end", "rec last", {{"rec", "last"}}},
        {"tilde, control bytes and bytes from 128 up are dropped",
         std::string("rec a~b\x01\x7f") + "\xc3\xa9" + "c 9\n", {{"rec", "abc", "9"}}},
        {"a zero byte is dropped, not an end", std::string("rec x\0y\n", 8), {{"rec", "xy"}}},
        {"an empty text runs nothing", "", {}},
    };
    for (const auto& c : cases) {
        // runs is cleared before each case, so every case is checked on its own.
        recorder.runs.clear();
        RunText(c.text);
        EXPECT_EQ(recorder.runs, c.runs) << c.name;
    }
}

TEST_F(CommandFileTest, LinesRunWithoutEcho) {
    // The unknown command and the signed plain command fail silently because file lines run
    // without echo. Only "rec ok" runs.
    RunText("nosuchcommand\n+rec\nrec ok\n");
    EXPECT_EQ(Text(), "");
    ASSERT_EQ(recorder.runs.size(), 1u);
}

TEST_F(CommandFileTest, OverlongLineIsRefusedAndTheNextOneRuns) {
    // The length error is printed even without echo, and reading goes on with the next line.
    RunText("rec " + std::string(2000, 'x') + "\nrec after\n");
    EXPECT_EQ(Text(), "^1Error: Console command exceeds maximum length.\n");
    EXPECT_EQ(recorder.runs, (std::vector<words_t>{{"rec", "after"}}));
}

// Files go through the virtual file system, started on a folder the test
// fills with plain files and zip archives.
class ExecuteFileTest : public CommandFileTest {
protected:
    void SetUp() override {
        CommandFileTest::SetUp();
        Restart();
    }
    void TearDown() override {
        vfs_shutdown();
        CommandFileTest::TearDown();
    }
    // This restarts the virtual file system on the data folder. Its standard output is captured
    // and dropped, and ClearText removes anything it logged to the console.
    void Restart() {
        vfs_shutdown();
        testing::internal::CaptureStdout();
        // ASSERT_EQ inside this helper returns from Restart only, not from the test.
        ASSERT_EQ(vfs_startup(data.Path().c_str()), 1);
        testing::internal::GetCapturedStdout();
        ClearText();
    }
    void Write(const char* name, const std::string& text) { data.Write(name, text); }
    TempFolder data;
};

TEST_F(ExecuteFileTest, ExecuteRunsEveryLineAndReportsTheFile) {
    // The comment line, the blank line and the trailing comment are skipped. The report is printed
    // after the lines have run.
    Write("setup.cfg", "# start\nrec one\n\nrec two # second\n");
    registry()->Execute("execute setup.cfg", true);
    EXPECT_EQ(recorder.runs, (std::vector<words_t>{{"rec", "one"}, {"rec", "two"}}));
    EXPECT_EQ(Text(), " ^5- ^15Executed file ^13setup.cfg^15.\n");
}

TEST_F(ExecuteFileTest, ArchiveMembersRunLikeFiles) {
    Write("pak0.zip", ZipBuild({{"cfg/game.cfg", "rec packed\r\nrec \"two words\"\r\n"}}));
    // A restart follows the archive's write so the new archive is opened by the file system.
    Restart();
    // The command word is matched regardless of case, and the member's carriage returns end its
    // lines.
    registry()->Execute("EXECUTE cfg/game.cfg", false);
    EXPECT_EQ(recorder.runs, (std::vector<words_t>{{"rec", "packed"}, {"rec", "two words"}}));
    EXPECT_EQ(Text(), " ^5- ^15Executed file ^13cfg/game.cfg^15.\n");
}

TEST_F(ExecuteFileTest, DamagedMemberIsReportedNotClaimedExecuted) {
    std::string lines;
    for (int i = 0; i < 200; ++i) lines += "rec line\n";
    const std::string name = "bad.cfg";
    std::string archive = ZipBuild({{name, lines}});
    // The deflated data follows the 30-byte local header and the name; an
    // invalid first block makes the very first read fail.
    archive[30 + name.size()] = '\xff';
    Write("pak0.zip", archive);
    Restart();
    // ExecuteFile is called directly. The failed read prints an error and no "Executed file"
    // report.
    registry()->ExecuteFile("bad.cfg");
    EXPECT_EQ(Text(), "^1Error: Could not read all of file bad.cfg\n");
}

TEST_F(ExecuteFileTest, MissingFileIsReportedAsWarning) {
    registry()->Execute("execute absent.cfg", false);
    EXPECT_EQ(Text(), "^14Warning: Could not execute file ^13absent.cfg^15\n");
    ClearText();
    // A null name gives the same warning with an empty name.
    registry()->ExecuteFile(nullptr);
    EXPECT_EQ(Text(), "^14Warning: Could not execute file ^13^15\n");
}

TEST_F(ExecuteFileTest, FilesRunOtherFilesAndTheReportNamesEachFile) {
    Write("outer.cfg", "rec before\nexecute inner.cfg\nrec after\n");
    Write("inner.cfg", "rec inner\n");
    // inner.cfg is reported before outer.cfg because each report is printed when its own file
    // finishes.
    registry()->ExecuteFile("outer.cfg");
    EXPECT_EQ(recorder.runs,
              (std::vector<words_t>{{"rec", "before"}, {"rec", "inner"}, {"rec", "after"}}));
    EXPECT_EQ(Text(),
              " ^5- ^15Executed file ^13inner.cfg^15.\n"
              " ^5- ^15Executed file ^13outer.cfg^15.\n");
}

TEST_F(ExecuteFileTest, FileThatRunsItselfStopsAtTheNestingLimit) {
    Write("loop.cfg", "rec\nexecute loop.cfg\n");
    // Each level runs rec once and then executes the file again. 16 levels run before the 17th is
    // refused, and all 16 are reported as they unwind.
    registry()->ExecuteFile("loop.cfg");
    EXPECT_EQ(recorder.runs.size(), 16u);
    const std::string text = Text();
    EXPECT_NE(text.find("^1Error: Command files nested too deeply, not executing loop.cfg\n"),
              std::string::npos);
    // Every opened file is still closed and reported.
    size_t reports = 0;
    for (size_t at = text.find("Executed file"); at != std::string::npos;
         at = text.find("Executed file", at + 1))
        ++reports;
    EXPECT_EQ(reports, 16u);
}

// ---- Engine start-up --------------------------------------------------------

TEST(CommandRegistryLifecycle, EngineRegistersBuiltInsAndClearsThemAtShutdown) {
    testing::internal::CaptureStdout();
    // The registry is cleared first, so the count reflects only what Engine_Initialize registers.
    CCommandRegistry::GetInstance()->Clear();
    Engine_Initialize();
    CCommandRegistry* registry = CCommandRegistry::GetInstance();
    EXPECT_EQ(registry->GetCommandCount(), 7u);
    const std::string text = CConsole::GetInstance()->GetText();
    // Commands exist before the banner is logged.
    EXPECT_EQ(text.rfind("^6==== Engine Initialization ====\n", 0), 0u);
    registry->Execute("cmdlist", false);
    EXPECT_NE(std::string(CConsole::GetInstance()->GetText())
                  .find("^15execute\n^15toggle\n^15cmdlist\n^15listcmds\n^15cvarlist\n"
                        "^15listcvars\n^15cvartable\n"),
              std::string::npos);

    // Shutdown clears the registry and leaves no released slots waiting.
    Engine_BeginShutdown();
    CEngine::GetInstance()->Shutdown();
    EXPECT_EQ(registry->GetCommandCount(), 0u);
    EXPECT_EQ(Slot_DeferredCount(), 0u);  // the clean-up entry freed the released slots
    // The standard output captured since the start is dropped only after the engine has fully shut
    // down.
    Engine_Shutdown();
    testing::internal::GetCapturedStdout();
}

}  // namespace
