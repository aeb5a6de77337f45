// The main frame and the files around the document: File -> Open Recent,
// the folder the file dialogs start in, files dropped on the window, and
// what a change on disk does (resources reloaded one by one; the material
// file read again, or the Reload / Keep Mine question).
//
// Sections: recent files; drops; files changed on disk.
#include <wx/dnd.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/aui/auibook.h>

#include <string>

#include "common/dialogs.h"
#include "doc/document.h"
#include "document/core/console.h"
#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"
#include "document/vfs/vfs.h"
#include "common/editorids.h"
#include "doc/filewatch.h"
#include "shell/frame.h"
#include "views/pages/glslpage.h"
#include "views/preview/previewcanvas.h"
#include "renderer/shader/programreload.h"
#include "shell/settings.h"
#include "views/tree/shadertree.h"
#include "views/pages/texturepage.h"

namespace {
// Also bounds the ids: wxID_FILE1 to wxID_FILE1 + 8 are bound to OnRecentFile, and the menu
// numbers &1 to &9 stay single digits.
constexpr int RECENT_FILES = 9;  // File -> Open Recent holds at most this many

bool IsMaterialFile(const wxString& path) {
    // The extension is compared case-blind, so "A.SHADER" counts; a name without an extension
    // gives an empty one and is refused.
    const wxString extension = wxFileName(path).GetExt().Lower();
    return extension == "lshader" || extension == "shader";
}

// Accepts files dropped on one window of the main frame (every window has
// its own, so that a text field never takes a dropped file as text).
class MaterialDropTarget : public wxFileDropTarget {
public:
    explicit MaterialDropTarget(EditorFrame* frame) : m_frame(frame) {}
    // Returning the frame's answer tells the toolkit whether the drop was taken; the file itself
    // is opened later, from DropFiles.
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        return m_frame->DropFiles(files);
    }

private:
    EditorFrame* m_frame;  // owns the window this target belongs to
};
}  // namespace

// ---- recent files ------------------------------------------------------------------

void EditorFrame::CreateRecentMenu(wxMenu* file) {
    // The history gives its items ids from wxID_FILE1 on; it is filled from the settings before
    // the submenu is built.
    m_recentFiles = std::make_unique<wxFileHistory>(RECENT_FILES, wxID_FILE1);
    EditorSettings::LoadRecent(*m_recentFiles);
    m_recentMenu = new wxMenu;
    // After Open.
    file->Insert(2, wxID_ANY, "Open &Recent", m_recentMenu, "Open a material file opened lately");
    RebuildRecentMenu();
    // One handler for the whole id range; OnRecentFile turns the id back into a list index.
    Bind(wxEVT_MENU, &EditorFrame::OnRecentFile, this, wxID_FILE1, wxID_FILE1 + RECENT_FILES - 1);
    Bind(wxEVT_MENU, &EditorFrame::OnClearRecent, this, ID_CLEAR_RECENT);
}

// Rebuilt from scratch each time: every item is destroyed from the front, then one item per file,
// a separator and Clear Recent, disabled while the list is empty. Before CreateRecentMenu has run
// there is no menu and nothing happens.
void EditorFrame::RebuildRecentMenu() {
    if (!m_recentMenu) return;
    while (m_recentMenu->GetMenuItemCount() > 0)
        m_recentMenu->Destroy(m_recentMenu->FindItemByPosition(0));
    const size_t count = m_recentFiles->GetCount();
    for (size_t i = 0; i < count; ++i) {
        wxString path = m_recentFiles->GetHistoryFile(i);
        // A single '&' in a menu label marks a mnemonic; doubling it shows a path such as "a&b" as
        // written.
        path.Replace("&", "&&");
        // Item i gets id wxID_FILE1 + i and the label "&" followed by i + 1 and the path, so the
        // first file shows as "1 path" with 1 as its mnemonic.
        m_recentMenu->Append(wxID_FILE1 + static_cast<int>(i), wxString::Format("&%zu %s", i + 1, path),
                             "Open this material file");
    }
    if (count > 0) m_recentMenu->AppendSeparator();
    m_recentMenu->Append(ID_CLEAR_RECENT, "Clear Recent", "Empty the list of recent files");
    m_recentMenu->Enable(ID_CLEAR_RECENT, count > 0);
}

void EditorFrame::RememberFile(const wxString& path) {
    // An empty path, as after New, is not remembered.
    if (path.empty()) return;
    const wxFileName name(path);
    // The full path goes into the history, then history and folder are written to the settings at
    // once and the menu rebuilt.
    m_recentFiles->AddFileToHistory(name.GetFullPath());
    EditorSettings::SaveRecent(*m_recentFiles);
    EditorSettings::SaveLastFolder(name.GetPath());
    RebuildRecentMenu();
}

void EditorFrame::OnRecentFile(wxCommandEvent& event) {
    // The id's offset from wxID_FILE1 is the list index; an index at or past the list's end is
    // ignored.
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (index >= m_recentFiles->GetCount()) return;
    const wxString path = m_recentFiles->GetHistoryFile(index);
    // A missing file leaves the list before any question about unsaved changes is asked, so the
    // document stays as it is.
    if (!wxFileExists(path)) {
        CConsole::GetInstance()->PrintWarning(
            "The recent file %s no longer exists: it is taken off the list.\n", path.utf8_str().data());
        m_recentFiles->RemoveFileFromHistory(index);
        EditorSettings::SaveRecent(*m_recentFiles);
        RebuildRecentMenu();
        return;
    }
    if (!ConfirmDiscardChanges("opening another material file")) return;
    OpenFile(path);
}

// Removes from the front until the list is empty, then saves the empty list; the rebuilt menu
// holds only a disabled Clear Recent.
void EditorFrame::OnClearRecent(wxCommandEvent&) {
    while (m_recentFiles->GetCount() > 0) m_recentFiles->RemoveFileFromHistory(0);
    EditorSettings::SaveRecent(*m_recentFiles);
    RebuildRecentMenu();
}

// The current file's folder when it still exists, else the last folder RememberFile saved when it
// exists, else an empty string.
wxString EditorFrame::DialogFolder() const {
    if (!GetCurrentFile().empty()) {
        const wxString folder = wxFileName(GetCurrentFile()).GetPath();
        if (wxDirExists(folder)) return folder;
    }
    const wxString last = EditorSettings::LoadLastFolder();
    return wxDirExists(last) ? last : wxString();
}

// ---- drops -------------------------------------------------------------------------

void EditorFrame::InstallDropTargets(wxWindow* window) {
    // Each window gets its own target and the recursion reaches its children; windows added after
    // this call get none from it.
    window->SetDropTarget(new MaterialDropTarget(this));
    for (wxWindow* child : window->GetChildren()) InstallDropTargets(child);
}

// Takes the first material file in the list and ignores the rest; with none, a status message and
// false.
bool EditorFrame::DropFiles(const wxArrayString& files) {
    wxString material;
    for (const wxString& file : files)
        if (IsMaterialFile(file)) {
            material = file;
            break;
        }
    if (material.empty()) {
        SetStatusText("Only material files (.lshader, .shader) can be opened by dropping them here.",
                      eStatusField_Message);
        return false;
    }
    // Asked once the drag has ended: no question inside the drop itself.
    CallAfter([this, material] {
        if (ConfirmDiscardChanges("opening another material file")) OpenFile(material);
    });
    return true;
}

// ---- files changed on disk -----------------------------------------------------------

void EditorFrame::ConnectFileWatch() {
    // The watch reports through two handlers: changed resources go to ReloadChangedFiles, changes
    // to the material file itself go to OnMaterialChanged.
    m_fileWatch = std::make_unique<FileWatch>(m_document.get());
    m_fileWatch->SetResourceHandler([this](const fileChanges_t& changes) { ReloadChangedFiles(changes); });
    m_fileWatch->SetMaterialHandler([this](eMaterialChange change) { OnMaterialChanged(change); });
}

// Each changed path is logged first; the reload runs inside the canvas's WithResources when there
// is a canvas and directly otherwise, then resourcesReplaced tells the views.
void EditorFrame::ReloadChangedFiles(const fileChanges_t& changes) {
    CConsole* console = CConsole::GetInstance();
    for (const std::string& path : changes.paths)
        console->Print(" ^5- ^15Changed on disk, reloaded: ^13%s\n", path.c_str());
    // Archives are reindexed first, then the listed textures, then the listed programs.
    auto reload = [&changes] {
        if (changes.archives && !vfs_reindex_archives())
            CConsole::GetInstance()->PrintWarning("An archive changed while it was being read: press F5.\n");
        // Every loaded texture whose name matches is loaded again; the scan stops at the first
        // index for which GetTexture returns null.
        CTextureManager* textures = CTextureManager::GetInstance();
        for (const std::string& name : changes.textures)
            for (size_t i = 0; CTexture* texture = textures->GetTexture(i); ++i)
                if (texture->m_name == name) texture->Load(name.c_str());
        if (!changes.programs.empty()) ProgramReload_Files(changes.programs);
    };
    if (m_previewCanvas) m_previewCanvas->WithResources(reload);
    else reload();
    m_document->resourcesReplaced.Emit();  // the texture page's preview draws again
}

// Three outcomes: a file gone leaves the shaders open and unsaved; a change while edits are
// unsaved asks Reload or Keep Mine; otherwise, or on Reload, the file is read again.
void EditorFrame::OnMaterialChanged(int change) {
    const wxString path = GetCurrentFile();
    CConsole* console = CConsole::GetInstance();
    if (change == eMaterialChange_Gone) {
        console->PrintWarning("The material file %s was deleted or moved away: the shaders stay "
                              "open and count as unsaved.\n",
                              path.utf8_str().data());
        // With no state saved, New, Open, Exit and closing ask to save first.
        m_document->InvalidateSavePoint();
        return;
    }
    if (IsModified()) {
        const wxString text = wxString::Format(
            "%s has been changed on disk by another program.\n\n"
            "Reload it and lose your unsaved changes, or keep your version (the next Save "
            "overwrites the file)?",
            path);
        if (Dialogs().AskReload(this, text) == eReloadAnswer_KeepMine) {
            console->Print(" ^5- ^15Kept the open version of ^13%s^15; the next Save overwrites it.\n",
                           path.utf8_str().data());
            // Invalidating the save point keeps IsModified true even if undo steps return to the
            // state last saved.
            m_document->InvalidateSavePoint();
            return;
        }
    }
    console->Print(" ^5- ^15Changed on disk, read again: ^13%s\n", path.utf8_str().data());
    ReloadMaterialFile();
}

// Reads the current file again as OpenFile does, without the recent list or recovery, and keeps
// the view. The selected shader is remembered by name and looked up again after the reset; a name
// no longer in the file gives a null shader.
void EditorFrame::ReloadMaterialFile() {
    const wxString path = GetCurrentFile();
    // Captured before the reset: the frame's captureView handler fills in the notebook page, and
    // ShowView later restores it.
    editView_t view = m_document->CaptureViewNow();
    const std::string shaderName = view.shader ? view.shader->GetName() : "";
    ReleasePreviewModel();
    ResetResources();
    LoadMaterialFile(path);
    FinishDocumentChange(path);
    view.shader = shaderName.empty() ? nullptr
                                     : CShaderManager::GetInstance()->FindShader(shaderName.c_str());
    m_document->ShowView(view);
}
