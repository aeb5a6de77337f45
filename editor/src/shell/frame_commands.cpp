// The main frame's File and Help commands, closing the window, and the
// question about unsaved changes. Every dialog goes through Dialogs().
#include <wx/filename.h>

#include <wx/menu.h>
#include <wx/textctrl.h>

#include "common/dialogs.h"
#include "doc/filewatch.h"
#include "doc/document.h"
#include "doc/recoveryfile.h"
#include "doc/recoverykeeper.h"
#include "shell/frame.h"
#include "views/tree/shadertree.h"

namespace {
const char* const OPEN_WILDCARD =
    "All Material Files (*.shader, *.lshader) |*.shader;*.lshader|LUA Shader File (*.lshader)|*.lshader|"
    "ASCII Shader File (*.shader)|*.shader";
const char* const SAVE_WILDCARD = "LUA Shader File (*.lshader)|*.lshader";
const char* const ABOUT_TEXT =
    "Vantrel v0.03\n"
    "A material editor for a small OpenGL engine.\n"
    "Built with wxWidgets, Lua, SDL, GLEW, libpng, libjpeg and zlib.";
}  // namespace

// The question comes before anything is released, so Cancel leaves the document and the preview
// untouched; the preview model goes before the resources are reset, and the empty path leaves the
// window titled with EDITOR_TITLE alone.
void EditorFrame::OnNew(wxCommandEvent&) {
    if (!ConfirmDiscardChanges("starting a new material file")) return;
    ReleasePreviewModel();
    ResetResources();
    FinishDocumentChange("");
}

void EditorFrame::OnOpen(wxCommandEvent&) {
    if (!ConfirmDiscardChanges("opening another material file")) return;
    // An empty path means the dialog was cancelled: nothing is opened, and the document, with any
    // unsaved changes, stays as it was.
    const wxString path = Dialogs().OpenFile(this, "Open Material File", OPEN_WILDCARD, DialogFolder());
    if (!path.empty()) OpenFile(path);
}

// OnNew's steps with the file read between the reset and FinishDocumentChange; then the path goes
// into the recent list and a recovery copy of it is offered. Callers ask ConfirmDiscardChanges
// first, as OnOpen does.
void EditorFrame::OpenFile(const wxString& path) {
    ReleasePreviewModel();
    ResetResources();
    LoadMaterialFile(path);
    FinishDocumentChange(path);
    RememberFile(path);
    OfferRecovery(path, false);
}

// New and Open end alike: title, tree, menus, pages and status bar follow
// the new content, which counts as unchanged.
void EditorFrame::FinishDocumentChange(const wxString& path) {
    // Reset names the document before SetCurrentFile runs, so SetCurrentFile finds the path equal
    // and only retitles the window.
    m_document->Reset(path);
    // The file's time on disk as it is now goes to the recovery keeper; for New the path is empty.
    m_recovery->SetDiskTime(Recovery_FileTime(std::string(path.utf8_str().data())));
    m_fileWatch->MaterialOnDisk();
    SetCurrentFile(path);
    // The tree is rebuilt from the new shaders before the preview model is loaded and the Remove
    // Shader command updated; Refresh then repaints the frame.
    if (ShaderTree* tree = GetShaderTree()) tree->Rebuild();
    LoadPreviewModel();
    UpdateRemoveShader();
    Refresh();
}

void EditorFrame::OnSave(wxCommandEvent&) { SaveCurrentFile(); }

void EditorFrame::OnSaveAs(wxCommandEvent&) { SaveAs(); }

// Without a name, Save acts as Save As. The result is true only when a file was written, and
// ConfirmDiscardChanges returns it, so a failed or cancelled save stops New, Open and closing.
bool EditorFrame::SaveCurrentFile() {
    if (GetCurrentFile().empty()) return SaveAs();
    bool saved = false;
    // When the format question stops this save, saved tells whether the Save As run in its place
    // wrote a file; that is returned instead.
    if (!ConfirmFormatChange(&saved)) return saved;
    return WriteFile(GetCurrentFile());
}

// Cancelling the dialog returns false with nothing changed. Otherwise the file is written first,
// then the document, the file watch, the recent list and the window take the new path; the write's
// result is returned.
bool EditorFrame::SaveAs() {
    const wxString path = Dialogs().SaveFile(this, "Save Material File", SAVE_WILDCARD, DialogFolder());
    if (path.empty()) return false;
    const bool written = WriteFile(path);
    SetCurrentFile(path);
    m_fileWatch->MaterialOnDisk();
    RememberFile(path);
    Refresh();
    return written;
}

// Save keeps the name of a file read as ASCII but writes .lshader text into
// it, which the ASCII reader cannot read: the user agrees once per file.
bool EditorFrame::ConfirmFormatChange(bool* saved) {
    // True means Save may go on. Save As and Cancel both return false, so SaveCurrentFile writes
    // nothing itself; *saved then holds Save As's result, or false on Cancel.
    if (!m_document->NeedsFormatConfirmation()) return true;
    const wxString name = wxFileName(GetCurrentFile()).GetFullName();
    const wxString text = wxString::Format(
        "%s was read as an ASCII shader file. Save writes it in the .lshader format under the "
        "same name, and the next Open of %s will then fail, because Open reads files named "
        ".shader as ASCII.\n\nSave anyway, or save under an .lshader name with Save As...?",
        name, name);
    switch (Dialogs().AskFormatChange(this, text)) {
        // FormatConfirmed records the answer in the document, so NeedsFormatConfirmation lets the
        // next Save of this file through without asking.
        case eFormatAnswer_SaveAnyway: m_document->FormatConfirmed(); return true;
        case eFormatAnswer_SaveAs: *saved = SaveAs(); return false;
        case eFormatAnswer_Cancel: break;
    }
    *saved = false;
    return false;
}

void EditorFrame::OnExit(wxCommandEvent&) {
    if (!ConfirmDiscardChanges("quitting")) return;
    Close(true);
}

// The window's close button (File -> Exit closes by force and has asked
// already).
void EditorFrame::OnClose(wxCloseEvent& event) {
    // A forced close (CanVeto false) never asks; Skip lets the default close handling go on and
    // destroy the window.
    if (event.CanVeto() && !ConfirmDiscardChanges("closing")) {
        event.Veto();
        return;
    }
    event.Skip();
}

// True when the caller may go on: nothing unsaved, Discard chosen, or Save wrote the file. action
// ends the sentence, so "quitting" gives "...before quitting?"; an untitled document is called
// "the new material file".
bool EditorFrame::ConfirmDiscardChanges(const wxString& action) {
    if (!IsModified()) return true;
    const wxString name = GetCurrentFile().empty() ? wxString("the new material file")
                                                   : wxFileName(GetCurrentFile()).GetFullName();
    const wxString text =
        wxString::Format("The shaders have changed since they were last saved.\n"
                         "Save the changes to %s before %s?",
                         name, action);
    switch (Dialogs().AskSave(this, text)) {
        case eSaveAnswer_Save: return SaveCurrentFile();
        case eSaveAnswer_Discard: return true;
        case eSaveAnswer_Cancel: break;
    }
    return false;
}

void EditorFrame::OnAbout(wxCommandEvent&) {
    Dialogs().Message(this, ABOUT_TEXT, "About", wxICON_INFORMATION);
}

// ---- Edit menu -------------------------------------------------------------------

bool EditorFrame::TextFieldHasFocus() {
    // True only when the focused window is a wxTextCtrl; when no window has focus FindFocus gives
    // null and the result is false.
    return wxDynamicCast(wxWindow::FindFocus(), wxTextCtrl) != nullptr;
}

void EditorFrame::OnUndo(wxCommandEvent&) { m_document->Undo(); }

void EditorFrame::OnRedo(wxCommandEvent&) { m_document->Redo(); }

void EditorFrame::UpdateEditMenu() {
    // Nothing to update until both menu items exist.
    if (!m_undoItem || !m_redoItem) return;
    const wxString undo = m_document->GetUndoLabel();
    const wxString redo = m_document->GetRedoLabel();
    // An undo label L gives "&Undo L\tCtrl-Z"; an empty label leaves plain "&Undo". The text after
    // the tab keeps Ctrl-Z shown as the accelerator.
    m_undoItem->SetItemLabel((undo.empty() ? wxString("&Undo") : "&Undo " + undo) + "\tCtrl-Z");
    m_redoItem->SetItemLabel((redo.empty() ? wxString("&Redo") : "&Redo " + redo) + "\tCtrl-Y");
    m_undoItem->Enable(m_document->CanUndo());
    m_redoItem->Enable(m_document->CanRedo());
}
