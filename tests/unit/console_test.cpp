// Console: colour codes, the bounded store, the standard streams, listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/core/colorcode.h"
#include "document/core/console.h"
#include "document/core/sigslot.h"

namespace {

// Each test runs against the console singleton that the whole process shares. SetUp gives it a
// fresh 65535-character store. TearDown releases it and frees the slots that release queued.
// Without both steps, stored text, listeners and deferred slots from one test would carry into the
// next.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { Init(65535); }
    void TearDown() override {
        console()->Release();
        Slot_FreeDeferred();
    }
    // Release comes first so a test can re-initialise with another capacity and start from an
    // empty store; the last four arguments are the same in every test.
    void Init(unsigned capacity) {
        console()->Release();
        console()->Init(capacity, 255, 24, 64, 32);
    }
    static CConsole* console() { return CConsole::GetInstance(); }
    static std::string Text() { return console()->GetText(); }
};

// Records every text a connected slot delivers, in order, so tests can compare the exact strings a
// listener saw.
struct Listener {
    std::vector<std::string> received;
    void OnText(const char* text) { received.push_back(text); }
};

struct stripCase_t {
    const char* input;
    const char* expected;
};

// Stripping removes a caret followed by one or two digits and keeps a letter that follows a
// one-digit code. It turns "^^" into one caret and leaves a caret untouched when it is last or
// followed by anything else.
TEST(ColorCodes, StripTable) {
    const stripCase_t cases[] = {
        {"^1red", "red"},
        {"^0a^2b^9c", "abc"},
        {"^19x", "x"},          // two-digit code 19
        {"^10^15y", "y"},
        {"^1q", "q"},           // ^1 + letter: code 1, letter kept
        {"^^5", "^5"},          // "^^" is one literal caret
        {"end^", "end^"},       // caret at the end stays
        {"^*star", "^*star"},   // caret + other character stays
        {"^1", ""},             // ^1 at the end
        {"a^^^^b", "a^^b"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.input;
        EXPECT_EQ(CConsole::StripColorCodes(text), c.expected) << "input: " << c.input;
    }
}

// ParseColorCode reads one token at the start of the text. A colour has its code and a length of 2
// or 3, a caret pair has code -1, and a lone caret that is last or not followed by a digit or
// caret is a text token of length 1. "^1a" has length 2 because the letter is not a second digit.
TEST(ColorCodes, ParseTable) {
    struct parseCase_t {
        const char* input;
        eColorToken type;
        int code;
        int length;
    } cases[] = {
        {"^5", eColorToken_Color, 5, 2},   {"^19", eColorToken_Color, 19, 3},
        {"^10", eColorToken_Color, 10, 3}, {"^1a", eColorToken_Color, 1, 2},
        {"^1", eColorToken_Color, 1, 2},   {"^^", eColorToken_Caret, -1, 2},
        {"^", eColorToken_Text, -1, 1},    {"^*", eColorToken_Text, -1, 1},
    };
    for (const auto& c : cases) {
        const colorToken_t token = ParseColorCode(c.input);
        EXPECT_EQ(token.type, c.type) << c.input;
        EXPECT_EQ(token.code, c.code) << c.input;
        EXPECT_EQ(token.length, c.length) << c.input;
    }
}

TEST(ColorCodes, ColoursAreComponentsTimes255Truncated) {
    const colorRGB_t grey = ColorCodeToRGB(13);
    EXPECT_EQ(grey.r, 191);
    EXPECT_EQ(grey.g, 191);
    EXPECT_EQ(grey.b, 191);
    const colorRGB_t orange = ColorCodeToRGB(14);
    EXPECT_EQ(orange.r, 255);
    EXPECT_EQ(orange.g, 127);
    EXPECT_EQ(orange.b, 0);
    const colorRGB_t sky = ColorCodeToRGB(19);
    EXPECT_EQ(sky.r, 0);
    EXPECT_EQ(sky.g, 127);
    EXPECT_EQ(sky.b, 255);
}

// One Print both stores and streams. The store keeps the codes and the "^^" pair as written.
// Stdout gets the stripped text, where "^^" becomes "^" and "^*" stays. Nothing reaches stderr for
// an ordinary colour.
TEST_F(ConsoleTest, PrintStoresCodesAndWritesStrippedTextToStdout) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    console()->Print("^5hello ^^ ^*%d\n", 42);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello ^ ^*42\n");
    EXPECT_EQ(Text(), "^5hello ^^ ^*42\n");
}

// PrintError and PrintWarning store the message behind "^1Error: " or "^14Warning: ", write the
// stripped form to stderr and write nothing to stdout.
TEST_F(ConsoleTest, ErrorsAndWarningsGetPrefixesAndGoToStderr) {
    struct prefixCase_t {
        void (CConsole::*print)(const char*, ...);
        const char* stored;
        const char* streamed;
    } cases[] = {
        {&CConsole::PrintError, "^1Error: disk full\n", "Error: disk full\n"},
        {&CConsole::PrintWarning, "^14Warning: disk full\n", "Warning: disk full\n"},
    };
    for (const auto& c : cases) {
        // Re-initialising for each case empties the store, so Text holds only this case's message.
        Init(65535);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        (console()->*c.print)("disk %s\n", "full");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.streamed);
        EXPECT_EQ(Text(), c.stored);
    }
}

// Print sends a message to the standard error when its first colour code
// (after leading line ends) is the error colour 1 or the warning colour 14;
// PrintErrorDetail always, with no prefix.
TEST_F(ConsoleTest, MessagesInTheErrorOrWarningColourGoToStderr) {
    struct streamCase_t {
        const char* text;
        bool toStderr;
        CConsole::eReport report;
    } cases[] = {
        {"^1Error: Could not load texture ^13a.tga\n", true, CConsole::eReport_Error},
        {"\n^1Error:  A problem occured while linking program: p\n", true, CConsole::eReport_Error},
        {"^1*Invalid Command or Variable.\n", true, CConsole::eReport_Error},
        {"^14Warning: Could not execute file ^13x\n", true, CConsole::eReport_Warning},
        {"^15Wrote: ^131^15 shaders(s)\n", false, CConsole::eReport_None},
        {"^13(a red word later: ^1Error)\n", false, CConsole::eReport_None},
        {"^10code ten\n", false, CConsole::eReport_None},
        {"plain ^1Error: inside\n", false, CConsole::eReport_None},
    };
    // The leading line end in "\n^1Error" is skipped, so that message still goes to stderr.
    // "^13(... ^1Error)" and "plain ^1Error" stay on stdout because the message does not open with
    // code 1 or 14. "^10" is code 10, not 1 followed by "0". Either stream gets the same stripped
    // text, with no prefix added.
    for (const streamCase_t& c : cases) {
        SCOPED_TRACE(c.text);
        // ReportOf classifies the text without printing it, so the classification and the routing
        // done by Print are checked on the same input.
        EXPECT_EQ(CConsole::ReportOf(c.text), c.report);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        console()->Print("%s", c.text);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string stripped = CConsole::StripColorCodes(std::string(c.text));
        EXPECT_EQ(err, c.toStderr ? stripped : "");
        EXPECT_EQ(out, c.toStderr ? "" : stripped);
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // PrintErrorDetail text reaches stderr exactly as given, with no "Error: " added.
    console()->PrintErrorDetail("0:1(2): error: syntax error\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "0:1(2): error: syntax error\n");
}

// While the console is not initialised, Print and PrintError drop the message entirely: nothing is
// stored, and not even the error reaches stderr.
TEST_F(ConsoleTest, MessagesBeforeInitAndAfterReleaseAreDropped) {
    console()->Release();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    console()->Print("lost before\n");
    console()->PrintError("lost error\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Text(), "");

    Init(65535);
    testing::internal::CaptureStdout();
    console()->Print("kept\n");
    // After Release a further Print is silent, so captured stdout holds only "kept\n".
    console()->Release();
    console()->Print("lost after\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "kept\n");
}

// Print adds no line feed of its own, so two calls join into one stored line.
TEST_F(ConsoleTest, CallersWriteTheirOwnLineEnds) {
    testing::internal::CaptureStdout();
    console()->Print("one ");
    console()->Print("line\n");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Text(), "one line\n");
}

TEST_F(ConsoleTest, FullStoreDropsWholeLinesFromTheFront) {
    Init(300);
    // Lines of 50 characters (49 + line feed): line feeds at 49, 99, 149, ...
    const std::string line = std::string(49, 'a') + "\n";
    testing::internal::CaptureStdout();
    for (int i = 0; i < 5; ++i) console()->Print("%s", line.c_str());  // 250 stored
    const std::string message = std::string(99, 'm') + "\n";         // L = 100
    console()->Print("%s", message.c_str());
    testing::internal::GetCapturedStdout();
    // 250 + 100 + 1 > 300: the first line feed at index >= 101 is at 149, so
    // three whole lines go and two stay, never a partial line.
    EXPECT_EQ(Text(), line + line + message);
    // The two kept lines of 50 characters plus the 100-character message give 200.
    EXPECT_EQ(console()->GetLength(), 200u);
}

// With capacity 100 the first message stores 90 characters. Adding 20 more (90 + 20 + 1 > 100)
// finds no line feed to cut at, so everything before the last stored character "Z" is dropped.
TEST_F(ConsoleTest, FullStoreWithoutLineFeedKeepsOnlyTheLastCharacter) {
    Init(100);
    testing::internal::CaptureStdout();
    console()->Print("%sZ", std::string(89, 'x').c_str());
    console()->Print("%s", std::string(20, 'n').c_str());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Text(), "Z" + std::string(20, 'n'));
}

// A 1000-character message into a 64-character store must not write past its end. The length stays
// within the capacity, and the next message still ends up last in the store.
TEST_F(ConsoleTest, MessageLongerThanTheStoreNeverOverflows) {
    Init(64);
    testing::internal::CaptureStdout();
    console()->Print("short\n");
    console()->Print("%s", std::string(1000, 'q').c_str());
    console()->Print("next\n");
    testing::internal::GetCapturedStdout();
    EXPECT_LE(console()->GetLength(), 64u);
    EXPECT_EQ(Text().substr(Text().size() - 5), "next\n");
}

// A listener gets the text as stored, colour codes included, once per Print.
TEST_F(ConsoleTest, ListenersReceiveTextWithColourCodes) {
    Listener listener;
    // The slot is made with new and handed to the console; the tests never delete it, and it is
    // freed through the deferred list.
    console()->ConnectOutput(new CMemberSlot<Listener>(&listener, &Listener::OnText));
    testing::internal::CaptureStdout();
    console()->Print("^6head\n");
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(listener.received.size(), 1u);
    EXPECT_EQ(listener.received[0], "^6head\n");
}

// Disconnect stops the calls at once. The slot is only taken out when the next message is
// signalled, and even then it waits in the deferred list until Slot_FreeDeferred runs.
TEST_F(ConsoleTest, DisconnectedSlotIsNotCalledAndIsRemovedAtNextMessage) {
    Listener first, second;
    auto* firstSlot = new CMemberSlot<Listener>(&first, &Listener::OnText);
    console()->ConnectOutput(firstSlot);
    console()->ConnectOutput(new CMemberSlot<Listener>(&second, &Listener::OnText));
    // Connecting leaves the slot with exactly one reference.
    EXPECT_EQ(firstSlot->GetRefCount(), 1);

    testing::internal::CaptureStdout();
    console()->Print("a\n");
    firstSlot->Disconnect();
    console()->Print("b\n");
    console()->Print("c\n");
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(first.received, (std::vector<std::string>{"a\n"}));
    EXPECT_EQ(second.received, (std::vector<std::string>{"a\n", "b\n", "c\n"}));
    // Released by the signal at "b": waiting for the clean-up callback.
    EXPECT_EQ(Slot_DeferredCount(), 1u);
    // Slot_FreeDeferred returns a positive count when it freed something, and leaves the list
    // empty.
    EXPECT_GT(Slot_FreeDeferred(), 0);
    EXPECT_EQ(Slot_DeferredCount(), 0u);
}

// Release disconnects every listener and queues its slot for deferred freeing; a later Init does
// not reconnect it.
TEST_F(ConsoleTest, ReleaseDisconnectsEveryListener) {
    Listener listener;
    console()->ConnectOutput(new CMemberSlot<Listener>(&listener, &Listener::OnText));
    console()->Release();
    EXPECT_EQ(Slot_DeferredCount(), 1u);
    Init(65535);
    testing::internal::CaptureStdout();
    console()->Print("after\n");
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(listener.received.empty());
}

// A listener that prints while it is being called must not change the outer message. The
// expectations show that the nested Print leaves nothing on stdout and nothing in the store.
TEST_F(ConsoleTest, ListenerThatLogsDoesNotCorruptTheMessage) {
    struct Echo {
        std::vector<std::string> received;
        void OnText(const char* text) {
            received.push_back(text);
            CConsole::GetInstance()->Print("nested\n");
        }
    } echo;
    console()->ConnectOutput(new CMemberSlot<Echo>(&echo, &Echo::OnText));
    testing::internal::CaptureStdout();
    console()->Print("outer\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "outer\n");
    EXPECT_EQ(Text(), "outer\n");
}

}  // namespace
