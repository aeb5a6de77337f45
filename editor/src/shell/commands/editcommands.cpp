// EditCommands: Undo and Redo through the document, their labels from its
// history, and the key filter for text fields. No engine.
#include "shell/commands/editcommands.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

#include "doc/document.h"

namespace {
bool TextFieldHasFocus() { return wxDynamicCast(wxWindow::FindFocus(), wxTextCtrl) != nullptr; }

void ShowLabel(wxMenuBar* bar, int id, const wxString& command, const wxString& edit, const char* key) {
    wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
    if (item) item->SetItemLabel((edit.empty() ? command : command + " " + edit) + "\t" + key);
}
}  // namespace

// Undo and Redo name the edit they take once there is one (UpdateState).
EditCommands::EditCommands(EditorDocument* document) : CommandSet("&Edit"), m_document(document) {
    Add({wxID_UNDO, "&Undo\tCtrl-Z", "Take back the last edit", wxITEM_NORMAL, false, nullptr,
         [this](wxCommandEvent&) { m_document->Undo(); }, [this] { return m_document->CanUndo(); }, nullptr});
    Add({wxID_REDO, "&Redo\tCtrl-Y", "Make the last edit taken back again", wxITEM_NORMAL, false,
         "Ctrl+Shift+Z", [this](wxCommandEvent&) { m_document->Redo(); },
         [this] { return m_document->CanRedo(); }, nullptr});
    m_connections.push_back(m_document->historyChanged.Connect([this] { UpdateState(); }));
}

void EditCommands::Bind(wxEvtHandler* target) {
    CommandSet::Bind(target);
    // A text field (or the tree's label editor) gets keys before the menu's
    // accelerators, but GTK's fields have no undo of their own and let
    // Ctrl-Z and Ctrl-Y through: they stop here, short of the document.
    target->Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool undoKey = event.ControlDown() && (key == 'Z' || key == 'Y');
        if (!undoKey || !TextFieldHasFocus()) event.Skip();
    });
}

void EditCommands::UpdateState() {
    wxMenuBar* bar = GetMenuBar();
    if (!bar) return;
    ShowLabel(bar, wxID_UNDO, "&Undo", m_document->GetUndoLabel(), "Ctrl-Z");
    ShowLabel(bar, wxID_REDO, "&Redo", m_document->GetRedoLabel(), "Ctrl-Y");
    CommandSet::UpdateState();
}
