// The main frame as the user meets it: title, status fields, menu and tool
// states, preview choices, dock window commands, the about box and the
// question about unsaved changes.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include <memory>

#include "views/console/consoleframe.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "shell/commands/previewchoices.h"
#include "views/pages/glslpage.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "shell/layoutmanager.h"
#include "views/pages/miscpage.h"
#include "views/preview/previewcanvas.h"
#include "views/pages/propertiesframe.h"
#include "renderer/draw/framestats.h"
#include "renderer/gl/renderstate.h"
#include "views/tree/shadersframe.h"
#include "views/pages/stagepage.h"
#include "views/pages/texturepage.h"

namespace {
using EditorFrameTest = EditorSessionTest;

// A fresh editor has no shader selected, so status field 1 shows the placeholder and only commands
// that need no shader are enabled. The preview starts on "$cube" with background 0.
TEST_F(EditorFrameTest, StartsWithNoShaderAndEveryShaderCommandThatNeedsOneDisabled) {
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03");
    EXPECT_EQ(frame->GetMinSize(), wxSize(640, 480));
    EXPECT_EQ(StatusField(frame, 1), "[No shader selected]");
    // "FPS: N/A" until the preview has drawn a frame.
    EXPECT_TRUE(StatusField(frame, 2).StartsWith("FPS: ")) << StatusField(frame, 2);
    // Each id is streamed on failure so the report names the command that was wrongly enabled.
    for (int id : {ID_REMOVE_SHADER, ID_ADD_FIXED_STAGE, ID_ADD_GLSL_STAGE, ID_REMOVE_STAGE})
        EXPECT_FALSE(MenuEnabled(frame, id)) << id;
    EXPECT_FALSE(ToolEnabled(frame, ID_ADD_FIXED_STAGE));
    EXPECT_FALSE(ToolEnabled(frame, ID_ADD_GLSL_STAGE));
    EXPECT_TRUE(MenuEnabled(frame, ID_ADD_SHADER));
    EXPECT_TRUE(ToolEnabled(frame, ID_ADD_SHADER));
    EXPECT_TRUE(MenuChecked(frame, ID_ENABLE_LIGHTING));
    EXPECT_TRUE(MenuChecked(frame, ID_ENABLE_GLSL));
    EXPECT_EQ(Preview()->GetPrimitive(), "$cube");
    EXPECT_EQ(Preview()->GetBackground(), 0);
}

TEST_F(EditorFrameTest, MenusCarryTheirLabelsAcceleratorsAndHelp) {
    wxMenuBar* bar = frame->GetMenuBar();
    // ASSERT stops the test when the count differs, before the label loop indexes menus that do
    // not exist.
    ASSERT_EQ(bar->GetMenuCount(), 5u);
    // Alt-S is Save's, so the Shader menu's mnemonic is A.
    const char* titles[] = {"&File", "&Edit", "&View", "Sh&ader", "&Help"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    struct item_t {
        int id;
        const char* label;
        const char* help;
    };
    // GetItemLabel returns the raw label, so the mnemonic ampersand and the tab-separated
    // accelerator are part of each comparison. A changed shortcut or mnemonic therefore fails
    // here.
    const item_t items[] = {
        {wxID_SAVEAS, "&Save As...\tCtrl-Alt-S", "Save Material File as a new file"},
        {wxID_SAVE, "&Save\tAlt-S", "Save Material File"},
        {wxID_UNDO, "&Undo\tCtrl-Z", "Take back the last edit"},
        {wxID_REDO, "&Redo\tCtrl-Y", "Make the last edit taken back again"},
        {ID_ENABLE_LIGHTING, "Enable &Lighting\tAlt-L", "Enable/Disable Lighting"},
        // Alt-L is Enable Lighting's alone.
        {ID_TOGGLE_SHADERS, "Show/Hide Shaders &List", "Show/Hide the shaders window"},
        {ID_REMOVE_STAGE, "Remove Selected &Stage\tDel", "Remove the currently selected stage"},
        {ID_RELOAD_RESOURCES, "Reload Resources\tF5",
         "Reload all resources (textures and GLSL shaders)."},
        {ID_PRIMITIVE_2D_QUAD, "&2D Quad",
         "Use a 2D quad overlayed on the screen for previewing shaders (Good for UI shaders)"},
        {wxID_ABOUT, "&About...\tF1", "Show about dialog"}};
    for (const item_t& item : items) {
        wxMenuItem* found = bar->FindItem(item.id);
        // A missing id stops the test before the null item would be dereferenced.
        ASSERT_NE(found, nullptr) << item.label;
        EXPECT_EQ(found->GetItemLabel(), item.label);
        EXPECT_EQ(found->GetHelp(), item.help);
    }
}

TEST_F(EditorFrameTest, TitleNamesTheCurrentFileAndNewClearsIt) {
    // The title becomes the application title, " - ", and the full path.
    frame->SetCurrentFile("/home/user/materials/walls.shader");
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - /home/user/materials/walls.shader");
    EXPECT_EQ(frame->GetCurrentFile(), "/home/user/materials/walls.shader");
    // New on unmodified work clears both the file and the title suffix without asking a save
    // question.
    SendCommand(frame, wxID_NEW);
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03");
    EXPECT_TRUE(frame->GetCurrentFile().empty());
    EXPECT_TRUE(scripted.dialogs.saveQuestions.empty());
}

// The rate is shown with exactly two decimals, so 59.941 gives "59.94" and 1000.5 gives "1000.50".
// The FRAMESTATS_NO_RATE value is shown as N/A instead of a number.
TEST_F(EditorFrameTest, FrameRateFieldShowsTwoDecimals) {
    const struct {
        float fps;
        const char* text;
    } cases[] = {{59.941f, "FPS: 59.94"},
                 {0.0f, "FPS: 0.00"},
                 {1000.5f, "FPS: 1000.50"},
                 // Too few frames for a rate (a still shader draws few): no number.
                 {FRAMESTATS_NO_RATE, "FPS: N/A"}};
    for (const auto& c : cases) {
        frame->SetFps(c.fps);
        EXPECT_EQ(StatusField(frame, 2), c.text);
    }
}

// Exactly one item and one tool of a group is on, and it is the chosen one.
void ExpectOnlyChoice(EditorFrame* frame, const previewChoice_t* choices, int count, int chosen) {
    // Both the menu check and the toolbar toggle are compared for every entry, and the entry's
    // label is streamed so a failure names it.
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(MenuChecked(frame, choices[i].id), i == chosen) << choices[i].menuLabel;
        EXPECT_EQ(ToolToggled(frame, choices[i].id), i == chosen) << choices[i].toolLabel;
    }
}

TEST_F(EditorFrameTest, ChoosingAPrimitiveOrBackgroundLeavesExactlyThatOneOn) {
    // At start, primitive entry 2 is on, matching the "$cube" of the start-up test, and background
    // entry 0 is on.
    ExpectOnlyChoice(frame, PRIMITIVE_CHOICES, PRIMITIVE_CHOICE_COUNT, 2);
    ExpectOnlyChoice(frame, BACKGROUND_CHOICES, BACKGROUND_CHOICE_COUNT, 0);
    // Every primitive in turn, then the one already chosen again (its
    // check item flips off when clicked and must come back on).
    for (int chosen : {0, 1, 3, 4, 5, 2, 2}) {
        // SendCommand flips a check item before the handler runs, so resending the entry already
        // on turns it off first. Only the handler can turn it back on.
        SendCommand(frame, PRIMITIVE_CHOICES[chosen].id);
        ExpectOnlyChoice(frame, PRIMITIVE_CHOICES, PRIMITIVE_CHOICE_COUNT, chosen);
        // Each entry's primitive string must reach the preview.
        EXPECT_EQ(Preview()->GetPrimitive(), PRIMITIVE_CHOICES[chosen].primitive);
    }
    // The sequence ends on entry 2, so the preview is back on "$cube".
    EXPECT_EQ(Preview()->GetPrimitive(), "$cube");
    for (int chosen : {1, 2, 2, 0}) {
        SendCommand(frame, BACKGROUND_CHOICES[chosen].id);
        ExpectOnlyChoice(frame, BACKGROUND_CHOICES, BACKGROUND_CHOICE_COUNT, chosen);
        // The background value the preview reports equals the entry's index in BACKGROUND_CHOICES.
        EXPECT_EQ(Preview()->GetBackground(), chosen);
    }
    // The primitive choice is untouched by the backgrounds.
    ExpectOnlyChoice(frame, PRIMITIVE_CHOICES, PRIMITIVE_CHOICE_COUNT, 2);
}

TEST_F(EditorFrameTest, LightingAndGLSLFollowTheirItems) {
    // Lighting starts checked, so this first send turns it off and must leave GLSL on.
    SendCommand(frame, ID_ENABLE_LIGHTING);
    EXPECT_FALSE(Preview()->IsLightingEnabled());
    EXPECT_TRUE(Preview()->IsGLSLEnabled());
    SendCommand(frame, ID_ENABLE_GLSL);
    EXPECT_FALSE(Preview()->IsGLSLEnabled());
    EXPECT_FALSE(CRenderState::GetInstance()->GetUseGLSL()) << "the renderer's switch follows";
    // A second send turns lighting back on. The menu checks must then show lighting on and GLSL
    // still off, each switch independent of the other.
    SendCommand(frame, ID_ENABLE_LIGHTING);
    EXPECT_TRUE(Preview()->IsLightingEnabled());
    EXPECT_TRUE(MenuChecked(frame, ID_ENABLE_LIGHTING));
    EXPECT_FALSE(MenuChecked(frame, ID_ENABLE_GLSL));
}

TEST_F(EditorFrameTest, ShowHideCommandsToggleOnlyTheirWindow) {
    LayoutManager* layout = frame->GetLayoutManager();
    DockWindow* windows[] = {frame->GetShadersFrame(), frame->GetPropertiesFrame(),
                             frame->GetConsoleFrame()};
    const int commands[] = {ID_TOGGLE_SHADERS, ID_TOGGLE_PROPERTIES, ID_TOGGLE_CONSOLE};
    // Each window in turn is hidden and then shown again. The on-screen state is waited for by
    // pumping events. The layout manager's record must then show only that window hidden, while
    // the other two stay shown.
    for (int i = 0; i < 3; ++i) {
        DockWindow* window = windows[i];
        SendCommand(frame, commands[i]);
        EXPECT_TRUE(session->PumpUntil([window] { return !window->IsShownOnScreen(); }));
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(layout->IsWindowShown(windows[j]), j != i) << "after command " << commands[i];
        // The same command sent again must bring the window back, both on screen and in the layout
        // manager's record.
        SendCommand(frame, commands[i]);
        EXPECT_TRUE(session->PumpUntil([window] { return window->IsShownOnScreen(); }));
        EXPECT_TRUE(layout->IsWindowShown(windows[i]));
    }
}

TEST_F(EditorFrameTest, AboutBoxStartsWithTheVersionLine) {
    // The about box goes through the scripted Message, so it is recorded instead of shown, and
    // exactly one message is expected.
    SendCommand(frame, wxID_ABOUT);
    ASSERT_EQ(scripted.dialogs.messages.size(), 1u);
    const ScriptedDialogs::message_t& box = scripted.dialogs.messages[0];
    EXPECT_EQ(box.caption, "About");
    EXPECT_TRUE(box.style & wxICON_INFORMATION);
    EXPECT_TRUE(box.text.StartsWith("Vantrel v0.03\n"));
    EXPECT_EQ(box.text.Freq('\n'), 2) << "the version and two credit lines";
}

TEST_F(EditorFrameTest, PropertyPagesStartDisabledOnTheFirstTab) {
    wxAuiNotebook* notebook = frame->GetNotebook();
    // Four pages are expected in tab order, each the properties frame's own page. Each has a valid
    // bitmap and is disabled while no shader is selected.
    ASSERT_EQ(notebook->GetPageCount(), 4u);
    const char* tabs[] = {"Properties", "Textures", "GLSL", "Misc."};
    const PropertiesFrame* properties = frame->GetPropertiesFrame();
    wxWindow* pages[] = {properties->GetStagePage(), properties->GetTexturePage(), properties->GetGLSLPage(),
                         properties->GetMiscPage()};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(notebook->GetPageText(i), tabs[i]);
        EXPECT_EQ(notebook->GetPage(i), pages[i]);
        EXPECT_TRUE(notebook->GetPageBitmap(i).IsOk()) << tabs[i];
        EXPECT_FALSE(pages[i]->IsEnabled()) << tabs[i];
    }
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(notebook->GetId(), ID_NOTEBOOK);
}

TEST_F(EditorFrameTest, UnchangedWorkIsNeverQuestioned) {
    SendCommand(frame, wxID_NEW);
    // The empty queued path cancels Open's file dialog. The dialog is still recorded, with its
    // prompt and its three-part wildcard.
    scripted.dialogs.openAnswers.push_back("");  // the file dialog is cancelled
    SendCommand(frame, wxID_OPEN);
    EXPECT_TRUE(scripted.dialogs.saveQuestions.empty());
    EXPECT_EQ(scripted.dialogs.fileDialogMessages, std::vector<wxString>{"Open Material File"});
    EXPECT_EQ(scripted.dialogs.fileDialogWildcards[0],
              "All Material Files (*.shader, *.lshader) |*.shader;*.lshader|LUA Shader File "
              "(*.lshader)|*.lshader|ASCII Shader File (*.shader)|*.shader");
}

TEST_F(EditorFrameTest, ChangedWorkIsQuestionedAndCancelKeepsEverything) {
    frame->SetCurrentFile("/tmp/kept.lshader");
    frame->SetModified(true);
    // One Cancel is queued per command, so each of New, Open and Exit is asked once. The title
    // keeps the "*" marking modified work before the path, and the flag stays set after every
    // command.
    for (int command : {wxID_NEW, wxID_OPEN, wxID_EXIT}) {
        scripted.dialogs.saveQuestionAnswers.push_back(eSaveAnswer_Cancel);
        SendCommand(frame, command);
        EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - */tmp/kept.lshader") << command;
        EXPECT_TRUE(frame->IsModified());
    }
    EXPECT_EQ(scripted.dialogs.saveQuestions.size(), 3u);
    EXPECT_TRUE(scripted.dialogs.fileDialogMessages.empty()) << "Open stopped before its dialog";
    EXPECT_NE(scripted.dialogs.saveQuestions[0].Find("kept.lshader"), wxNOT_FOUND);

    // The window's close button asks too, and Cancel keeps the window.
    scripted.dialogs.saveQuestionAnswers.push_back(eSaveAnswer_Cancel);
    // Close(false) allows a veto. It returns false here because the fourth question was answered
    // Cancel.
    EXPECT_FALSE(frame->Close(false));
    session->PumpPending();  // a window that closed would be deleted here
    // EditorOf still finding the same frame after pumping shows the frame was not destroyed.
    EXPECT_EQ(EditorOf(*session), frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(scripted.dialogs.saveQuestions.size(), 4u);
}

TEST_F(EditorFrameTest, DiscardGoesOnAndSaveWithoutANameAsksForOne) {
    frame->SetModified(true);
    // Save chosen, but the name dialog is cancelled: New does not happen.
    frame->SetCurrentFile("");
    // The title is set by hand so that an unchanged "still here" proves New did not run.
    frame->SetTitle("still here");
    // Choosing Save with no current file opens the save dialog with the LUA-only wildcard. Since
    // saveAnswers is empty, that dialog returns "" and the whole New is abandoned.
    scripted.dialogs.saveQuestionAnswers.push_back(eSaveAnswer_Save);
    SendCommand(frame, wxID_NEW);
    EXPECT_EQ(scripted.dialogs.fileDialogMessages, std::vector<wxString>{"Save Material File"});
    EXPECT_EQ(scripted.dialogs.fileDialogWildcards[0], "LUA Shader File (*.lshader)|*.lshader");
    EXPECT_EQ(frame->GetTitle(), "still here");
    EXPECT_TRUE(frame->IsModified());

    // Discard lets New go ahead: the title is reset and the modified flag is cleared.
    scripted.dialogs.saveQuestionAnswers.push_back(eSaveAnswer_Discard);
    SendCommand(frame, wxID_NEW);
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03");
    EXPECT_FALSE(frame->IsModified());
}
}  // namespace
