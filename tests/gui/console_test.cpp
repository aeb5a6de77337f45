// The console window: the whole log from the first start-up line, in the
// colours its codes select, and no listener left behind when it goes.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <memory>

#include "views/console/consoleframe.h"
#include "document/core/console.h"
#include "document/core/sigslot.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"

namespace {
class ConsoleWindowTest : public testing::Test {
protected:
    void SetUp() override {
        RemoveLayoutFile();
        session = std::make_unique<GuiSession>();
        frame = EditorOf(*session);
        ASSERT_NE(frame, nullptr);
        text = frame->GetConsoleFrame()->GetTextControl();
    }

    // The colour of the first character of the first occurrence of a text
    // (searched from a position).
    wxColour ColourOf(const wxString& what, long from = 0) {
        const long at = Find(what, from);
        wxTextAttr style;
        EXPECT_TRUE(at >= 0 && text->GetStyle(at, style)) << what;
        return style.GetTextColour();
    }

    long Find(const wxString& what, long from = 0) {
        const int at = text->GetValue().find(what, from);
        return at == wxNOT_FOUND ? -1 : at;
    }

    std::unique_ptr<GuiSession> session;
    EditorFrame* frame = nullptr;
    wxTextCtrl* text = nullptr;
};

TEST_F(ConsoleWindowTest, IsAFloatingWindowTitledConsoleOverARichReadOnlyText) {
    ConsoleFrame* console = frame->GetConsoleFrame();
    EXPECT_EQ(console->GetTitle(), "Console");
    EXPECT_EQ(console->GetName(), "Console Frame");
    EXPECT_EQ(console->GetMinSize(), wxSize(400, 200));
    EXPECT_EQ(text->GetName(), "text");
    EXPECT_FALSE(text->IsEditable());
    EXPECT_TRUE(text->IsMultiLine());
    EXPECT_EQ(text->GetBackgroundColour(), *wxBLACK);
}

TEST_F(ConsoleWindowTest, ShowsTheStartUpBannerLoggedBeforeItInItsColours) {
    // Logged by Engine_Initialize before any window existed.
    ASSERT_GE(Find("==== Engine Initialization ===="), 0);
    EXPECT_EQ(ColourOf("==== Engine Initialization ===="), wxColour(255, 255, 0));
    const long widgets = Find("==== Initializing Widgets ====");
    ASSERT_GE(widgets, 0);
    EXPECT_EQ(ColourOf("==== Initializing Widgets ===="), wxColour(255, 255, 0));
    EXPECT_EQ(ColourOf("- ", widgets), wxColour(0, 255, 0));
    EXPECT_EQ(ColourOf("Build: ", widgets), wxColour(255, 255, 255));
    EXPECT_EQ(ColourOf("wxWidgets 3.2", widgets), wxColour(191, 191, 191));
    // The warning about the missing layout file came after the window.
    EXPECT_EQ(ColourOf("Warning: Unable to open window layout file"), wxColour(255, 127, 0));
    EXPECT_EQ(text->GetValue().Find('^'), wxNOT_FOUND) << "codes are not shown as text";
}

TEST_F(ConsoleWindowTest, MessagesAppendInTheColourLeftByTheLastCode) {
    CConsole* console = CConsole::GetInstance();
    console->Print("^2magenta ^*starred^^5 ^1");
    console->Print("continues red ^19and sky\n");
    const long start = Find("magenta");
    ASSERT_GE(start, 0);
    EXPECT_EQ(text->GetValue().Mid(start), "magenta starred^5 continues red and sky\n");
    EXPECT_EQ(ColourOf("magenta"), wxColour(255, 0, 255));
    EXPECT_EQ(ColourOf("starred"), wxColour(255, 0, 255)) << "a caret and asterisk keep the colour";
    EXPECT_EQ(ColourOf("^5"), wxColour(255, 0, 255)) << "two carets are one caret, not a code";
    EXPECT_EQ(ColourOf("continues red"), wxColour(255, 0, 0)) << "a code at the very end";
    EXPECT_EQ(ColourOf("and sky"), wxColour(0, 127, 255));
}

TEST_F(ConsoleWindowTest, KeepsListeningWhileHidden) {
    SendCommand(frame, ID_TOGGLE_CONSOLE);
    ASSERT_TRUE(session->PumpUntil([this] { return !frame->GetConsoleFrame()->IsShownOnScreen(); }));
    CConsole::GetInstance()->Print("^5logged while hidden\n");
    EXPECT_GE(Find("logged while hidden"), 0);
}

TEST_F(ConsoleWindowTest, AHeldWindowWritesWhatWasLoggedInOrderWhenReleased) {
    EXPECT_FALSE(frame->GetConsoleFrame()->IsHeld()) << "the editor's console is released with the pages";
    EXPECT_GE(Find("==== Initializing OpenGL ===="), 0) << "logged inside the preview's first frame";
    ConsoleFrame* held = new ConsoleFrame(frame, true);
    wxTextCtrl* heldText = held->GetTextControl();
    CConsole::GetInstance()->Print("^2held magenta ^1");
    CConsole::GetInstance()->Print("then red\n");
    EXPECT_EQ(heldText->GetValue().Find("held magenta"), wxNOT_FOUND);
    EXPECT_GE(Find("held magenta"), 0) << "the editor's own console writes at once";
    held->ReleaseText();
    const int at = heldText->GetValue().Find("held magenta then red\n");
    ASSERT_NE(at, wxNOT_FOUND);
    wxTextAttr style;
    ASSERT_TRUE(heldText->GetStyle(at, style));
    EXPECT_EQ(style.GetTextColour(), wxColour(255, 0, 255));
    ASSERT_TRUE(heldText->GetStyle(at + static_cast<long>(wxString("held magenta ").length()), style));
    EXPECT_EQ(style.GetTextColour(), wxColour(255, 0, 0));
    CConsole::GetInstance()->Print("^15after the release\n");
    EXPECT_NE(heldText->GetValue().Find("after the release"), wxNOT_FOUND) << "written as it comes";
    delete held;
}

TEST_F(ConsoleWindowTest, AClosedConsoleWindowIsNoLongerWrittenTo) {
    // A second window listening, then destroyed: logging afterwards must
    // not reach it (under the sanitizer a stale listener is a use after free).
    ConsoleFrame* second = new ConsoleFrame(frame);
    wxTextCtrl* secondText = second->GetTextControl();
    CConsole::GetInstance()->Print("^15while both listen\n");
    EXPECT_NE(secondText->GetValue().Find("while both listen"), wxNOT_FOUND);
    // A disconnected slot is dropped by the console at its next message and
    // waits on the deferred list: exactly one more there shows the listener
    // of the destroyed window has left the console.
    const size_t waiting = Slot_DeferredCount();
    delete second;
    CConsole::GetInstance()->Print("^15after the second one went\n");
    EXPECT_EQ(Slot_DeferredCount(), waiting + 1) << "the destroyed window still listens";
    CConsole::GetInstance()->Print("^15and once more\n");
    EXPECT_EQ(Slot_DeferredCount(), waiting + 1);
    EXPECT_GE(Find("and once more"), 0) << "the frame's own console still listens";
}
}  // namespace
