// GUI test helpers.
#include "gui/editor_helpers.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/gui_session.h"
#include "shell/layoutfile.h"
#include "views/preview/previewcanvas.h"
#include "views/tree/shadertree.h"

namespace {
// The next scripted answer, or cancel when none is left.
template <class T>
T NextAnswer(std::deque<T>& answers, T cancel) {
    // An empty queue yields the caller's cancel value instead of failing, so a dialog the test did
    // not script counts as dismissed. Each answer is used once, front first, so queuing Save and
    // then Discard answers two questions in that order.
    if (answers.empty()) return cancel;
    const T answer = answers.front();
    answers.pop_front();
    return answer;
}
}  // namespace

// The prompt, starting folder and wildcard go into three parallel lists, so index i of each list
// describes the same dialog. The answer is the next queued path, or an empty string when none is
// queued.
wxString ScriptedDialogs::OpenFile(wxWindow*, const wxString& message, const wxString& wildcard,
                                   const wxString& folder) {
    fileDialogMessages.push_back(message);
    fileDialogFolders.push_back(folder);
    fileDialogWildcards.push_back(wildcard);
    return NextAnswer(openAnswers, wxString());
}

// This shares the three record lists with OpenFile, so fileDialogMessages shows open and save
// dialogs interleaved in the order they appeared. Answers come from the separate saveAnswers
// queue.
wxString ScriptedDialogs::SaveFile(wxWindow*, const wxString& message, const wxString& wildcard,
                                   const wxString& folder) {
    fileDialogMessages.push_back(message);
    fileDialogFolders.push_back(folder);
    fileDialogWildcards.push_back(wildcard);
    return NextAnswer(saveAnswers, wxString());
}

// A message box has nothing to answer, so only its text, caption and style flags are kept, for
// checks such as wxICON_INFORMATION.
void ScriptedDialogs::Message(wxWindow*, const wxString& text, const wxString& caption, long style) {
    messages.push_back({text, caption, style});
}

// An unscripted save question answers eSaveAnswer_Cancel.
eSaveAnswer ScriptedDialogs::AskSave(wxWindow*, const wxString& text) {
    saveQuestions.push_back(text);
    return NextAnswer(saveQuestionAnswers, eSaveAnswer_Cancel);
}

eFormatAnswer ScriptedDialogs::AskFormatChange(wxWindow*, const wxString& text) {
    formatQuestions.push_back(text);
    return NextAnswer(formatAnswers, eFormatAnswer_Cancel);
}

// The menu is flattened into comparable text: a separator becomes "" and a disabled item gets "
// (disabled)" appended. For example, an enabled "Copy", a separator and a disabled "Paste" record
// as {"Copy", "", "Paste (disabled)"}. The returned id is the next queued one, else wxID_NONE,
// meaning the menu closed without a choice.
int ScriptedDialogs::PopupMenu(wxWindow*, wxMenu& menu) {
    std::vector<wxString> items;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) items.push_back("");
        else items.push_back(item->GetItemLabelText() + (item->IsEnabled() ? "" : " (disabled)"));
    }
    menus.push_back(items);
    return NextAnswer(menuAnswers, static_cast<int>(wxID_NONE));
}

// Unscripted recovery questions answer Discard.
eRecoverAnswer ScriptedDialogs::AskRecover(wxWindow*, const wxString& text) {
    recoverQuestions.push_back(text);
    return NextAnswer(recoverAnswers, eRecoverAnswer_Discard);
}

// Unscripted reload questions answer Keep Mine.
eReloadAnswer ScriptedDialogs::AskReload(wxWindow*, const wxString& text) {
    reloadQuestions.push_back(text);
    return NextAnswer(reloadAnswers, eReloadAnswer_KeepMine);
}

// Nothing is started; the path is only recorded, and success is always reported.
bool ScriptedDialogs::OpenInDefaultProgram(const wxString& path) {
    launched.push_back(path);
    return true;
}

// wxDynamicCast gives null when the session's frame is missing or is not an EditorFrame, which the
// fixtures check with ASSERT_NE.
EditorFrame* EditorOf(const GuiSession& session) { return wxDynamicCast(session.Frame(), EditorFrame); }

// A checkable item flips its check before the handler runs, and the event's int carries the new
// state, 1 for on and 0 for off. A handler therefore sees the same state as after a real click. An
// id with no menu item, or with a plain one, is sent with int 0.
void SendCommand(EditorFrame* frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    if (wxMenuItem* item = frame->GetMenuBar()->FindItem(id); item && item->IsCheckable()) {
        item->Check(!item->IsChecked());
        event.SetInt(item->IsChecked() ? 1 : 0);
    }
    // ProcessEvent runs the handler synchronously, so its direct effects are visible as soon as
    // SendCommand returns.
    frame->GetEventHandler()->ProcessEvent(event);
}

bool MenuEnabled(EditorFrame* frame, int id) { return frame->GetMenuBar()->IsEnabled(id); }
bool MenuChecked(EditorFrame* frame, int id) { return frame->GetMenuBar()->IsChecked(id); }
bool ToolEnabled(EditorFrame* frame, int id) { return frame->GetTools()->GetToolEnabled(id); }
bool ToolToggled(EditorFrame* frame, int id) { return frame->GetTools()->GetToolToggled(id); }
wxString StatusField(EditorFrame* frame, int field) {
    return frame->GetStatusBar()->GetStatusText(field);
}

// The frame count is taken before pumping. An animating preview must draw two frames past that
// mark, so a start of 10 needs 12. A still preview is done once it wants no further frame. The
// result is PumpUntil's, false when the condition never held.
bool PreviewCaughtUp(GuiSession& session) {
    PreviewCanvas* preview = Preview();
    const unsigned start = preview->GetFramesDrawn();
    return session.PumpUntil([&] {
        return preview->IsAnimating() ? preview->GetFramesDrawn() >= start + 2 : !preview->IsFrameWanted();
    });
}

// The first EditorFrame among the top-level windows supplies the canvas, which may itself be null.
PreviewCanvas* PreviewOrNull() {
    for (wxWindow* window : wxTopLevelWindows)
        if (EditorFrame* frame = wxDynamicCast(window, EditorFrame)) return frame->GetPreviewCanvas();
    return nullptr;
}

PreviewCanvas* Preview() {
    PreviewCanvas* preview = PreviewOrNull();
    // Throwing fails the calling test with a message instead of letting it dereference a null
    // canvas.
    if (!preview) throw std::runtime_error("there is no preview canvas (no OpenGL on the display?)");
    return preview;
}

// The layout file is removed before the session starts, so no layout written by an earlier test is
// read. The scripted dialogs member already exists at this point, so the dialogs are installed
// before the frame is built.
void EditorSessionTest::SetUp() {
    RemoveLayoutFile();
    session = std::make_unique<GuiSession>();
    frame = EditorOf(*session);
    ASSERT_NE(frame, nullptr);
    tree = frame->GetShaderTree();
    ASSERT_NE(tree, nullptr);
}

void EditorSessionTest::TearDown() {
    // Clearing the modified flag keeps the save question from being asked while the session is
    // destroyed, where an unscripted question would be answered Cancel.
    if (frame) frame->SetModified(false);  // no question while closing
    session.reset();
}

// Only direct children are searched, comparing the displayed label exactly. The first match wins
// when labels repeat, and an id whose IsOk is false is returned when none matches.
wxTreeItemId EditorSessionTest::Child(const wxTreeItemId& parent, const wxString& label) const {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
         item = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(item) == label) return item;
    return wxTreeItemId();
}

wxTreeItemId EditorSessionTest::ShaderItem(const wxString& label) const {
    return Child(tree->GetRootItem(), label);
}

void EditorSessionTest::Activate(const wxTreeItemId& item) {
    // The activation event is built and processed synchronously through the tree's own handler,
    // without going through the native control.
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
    tree->GetEventHandler()->ProcessEvent(event);
}

void EditorSessionTest::Select(const wxTreeItemId& item) { tree->SelectItem(item); }

bool EditorSessionTest::EndRename(const wxString& text, bool cancelled) {
    // The event targets the selected shader item, so the item to rename must be selected first.
    // IsAllowed afterwards reports whether the handler vetoed the new label.
    wxTreeEvent event(wxEVT_TREE_END_LABEL_EDIT, tree, tree->GetSelectedShaderItem());
    event.SetLabel(text);
    event.SetEditCanceled(cancelled);
    tree->GetEventHandler()->ProcessEvent(event);
    return event.IsAllowed();
}

wxString EditorSessionTest::AddShader() {
    // The name read back is the label of whatever the add command left selected.
    SendCommand(frame, ID_ADD_SHADER);
    return tree->GetItemText(tree->GetSelectedShaderItem());
}

// The result of std::remove is ignored, so a missing file is not an error.
void RemoveLayoutFile() { std::remove(LAYOUT_FILE_NAME); }

void WriteLayoutFile(const std::string& text) {
    // Binary mode with truncation writes the text byte for byte over any earlier content.
    std::ofstream file(LAYOUT_FILE_NAME, std::ios::binary | std::ios::trunc);
    file << text;
}

std::string ReadLayoutFile() {
    std::ifstream file(LAYOUT_FILE_NAME, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened inserts nothing, so an absent layout reads as an empty string.
    text << file.rdbuf();
    return text.str();
}
