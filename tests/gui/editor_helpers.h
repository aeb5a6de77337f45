// Helpers for driving the real main frame in the GUI tests: scripted
// answers for every dialog, menu commands sent the way the toolkit sends
// them, and readers for what the frame shows.
#pragma once
#include <wx/string.h>

#include <gtest/gtest.h>
#include <wx/treebase.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogs.h"

class EditorFrame;
class GuiSession;
class PreviewCanvas;
class ShaderTree;

// Answers dialogs from queues; an empty queue answers Cancel.
class ScriptedDialogs : public EditorDialogs {
public:
    struct message_t {
        wxString text, caption;
        long style;
    };

    wxString OpenFile(wxWindow*, const wxString& message, const wxString& wildcard,
                      const wxString& folder) override;
    wxString SaveFile(wxWindow*, const wxString& message, const wxString& wildcard,
                      const wxString& folder) override;
    void Message(wxWindow*, const wxString& text, const wxString& caption, long style) override;
    eSaveAnswer AskSave(wxWindow*, const wxString& text) override;
    eFormatAnswer AskFormatChange(wxWindow*, const wxString& text) override;
    int PopupMenu(wxWindow*, wxMenu& menu) override;
    eRecoverAnswer AskRecover(wxWindow*, const wxString& text) override;
    eReloadAnswer AskReload(wxWindow*, const wxString& text) override;
    bool OpenInDefaultProgram(const wxString& path) override;

    std::deque<wxString> openAnswers;     // paths; empty text = Cancel
    std::deque<wxString> saveAnswers;
    std::deque<eSaveAnswer> saveQuestionAnswers;
    std::deque<eFormatAnswer> formatAnswers;
    std::deque<eRecoverAnswer> recoverAnswers;  // empty: Discard

    std::vector<wxString> fileDialogMessages;  // message of every file dialog, in order
    std::vector<wxString> fileDialogWildcards;
    std::vector<wxString> fileDialogFolders;   // the folder each file dialog starts in
    std::vector<message_t> messages;
    std::vector<wxString> saveQuestions;
    std::vector<wxString> formatQuestions;
    // Context menus: the ids to choose (empty: closed without a choice),
    // and each menu shown, as "label" or "label (disabled)" per item, ""
    // for a separator.
    std::deque<int> menuAnswers;
    std::vector<std::vector<wxString>> menus;
    std::vector<wxString> recoverQuestions;
    std::deque<eReloadAnswer> reloadAnswers;  // empty: Keep Mine
    std::vector<wxString> reloadQuestions;
    std::vector<wxString> launched;           // files handed to the default program
};

// Installs scripted dialogs for its lifetime.
class ScopedDialogs {
public:
    ScopedDialogs() { Dialogs_Set(&dialogs); }
    ~ScopedDialogs() { Dialogs_Set(nullptr); }
    ScriptedDialogs dialogs;
};

EditorFrame* EditorOf(const GuiSession& session);

// Sends a menu command as the toolkit does: a check item flips first and
// the event carries its new state.
void SendCommand(EditorFrame* frame, int id);

bool MenuEnabled(EditorFrame* frame, int id);
bool MenuChecked(EditorFrame* frame, int id);
bool ToolEnabled(EditorFrame* frame, int id);
bool ToolToggled(EditorFrame* frame, int id);
wxString StatusField(EditorFrame* frame, int field);
// The preview canvas; throws (failing the test) when there is none, as on
// a display without OpenGL.
// The editor's preview canvas; null when there is none (no frame, no OpenGL).
PreviewCanvas* PreviewOrNull();
PreviewCanvas* Preview();
// Pumps events until the preview has drawn what the changes made so far
// ask for: a still shader's frame is drawn and no other is wanted; a moving
// shader has drawn two more frames. False when that never happens.
bool PreviewCaughtUp(GuiSession& session);

// A started editor with scripted dialogs and no layout file, for tests
// that drive the frame and its shader tree.
class EditorSessionTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The child of parent with this label, or an empty id.
    wxTreeItemId Child(const wxTreeItemId& parent, const wxString& label) const;
    // The shader item with this label.
    wxTreeItemId ShaderItem(const wxString& label) const;
    // The user's gestures on the tree, as the toolkit reports them.
    void Activate(const wxTreeItemId& item);
    void Select(const wxTreeItemId& item);
    // Ends an in-place edit of the active shader with this text; returns
    // whether the toolkit was allowed to apply it.
    bool EndRename(const wxString& text, bool cancelled = false);
    // Adds a shader through the Shader menu and returns its name.
    wxString AddShader();

    ScopedDialogs scripted;
    std::unique_ptr<GuiSession> session;
    EditorFrame* frame = nullptr;
    ShaderTree* tree = nullptr;
};

// The layout file in the working directory.
void RemoveLayoutFile();
void WriteLayoutFile(const std::string& text);
std::string ReadLayoutFile();
