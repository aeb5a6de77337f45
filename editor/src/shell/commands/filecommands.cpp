// FileCommands: the File menu's table and tools, New, Open, Save and Save
// As with their questions, Exit and the close button, drops, and the
// document replaced by other content. Every dialog goes through Dialogs().
//
// Sections: table; New, Open and drops; Save; Exit and the unsaved-changes question.
#include "shell/commands/filecommands.h"

#include <wx/dnd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <string>

#include "common/dialogs.h"
#include "common/enginetext.h"
#include "doc/document.h"
#include "doc/filewatch.h"
#include "doc/recoveryfile.h"
#include "doc/recoverykeeper.h"
#include "document/core/console.h"
#include "document/materials/lshaderloader.h"
#include "document/materials/shadermanager.h"
#include "shell/commands/commandwindow.h"
#include "shell/commands/diskchanges.h"
#include "shell/commands/previewresources.h"
#include "shell/commands/recentfiles.h"
#include "shell/commands/recoveryoffer.h"
#include "shell/settings.h"

namespace {
// Each wildcard is a pipe-separated sequence of description and pattern pairs. The first pair
// matches both extensions in one filter.
const char* const OPEN_WILDCARD =
    "All Material Files (*.shader, *.lshader) |*.shader;*.lshader|LUA Shader File (*.lshader)|*.lshader|"
    "ASCII Shader File (*.shader)|*.shader";
// Only .lshader is offered, because WriteFile always writes that format.
const char* const SAVE_WILDCARD = "LUA Shader File (*.lshader)|*.lshader";
const char* const OPEN_ANOTHER = "opening another material file";
// For example, 25 unwritable names give 20 lines followed by "and 5 more."
constexpr unsigned UNWRITABLE_LINES_SHOWN = 20;  // names in one message box
// Counts items of the filled File menu: New is at 0 and Open at 1, so recent files go in at 2.
constexpr size_t RECENT_MENU_POSITION = 2;       // after Open

bool IsMaterialFile(const wxString& path) {
    // The extension is lower-cased first, so "Foo.SHADER" counts as a material file.
    const wxString extension = wxFileName(path).GetExt().Lower();
    return extension == "lshader" || extension == "shader";
}

// Accepts files dropped on one window of the main frame (every window has
// its own, so that a text field never takes a dropped file as text).
class MaterialDropTarget : public wxFileDropTarget {
public:
    explicit MaterialDropTarget(FileCommands* files) : m_files(files) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        return m_files->DropFiles(files);
    }

private:
    FileCommands* m_files;  // outlives the windows it serves
};

// One line per shader the writer would leave out ("name: reason"), at most
// a screenful, then how many more; empty when none is.
wxString UnwritableShaderLines() {
    const CShaderManager* manager = CShaderManager::GetInstance();
    wxString lines;
    unsigned count = 0;
    for (unsigned i = 0; i < manager->GetShaderCount(); ++i) {
        const char* name = manager->GetShader(i)->GetName();
        const char* reason = CLShaderLoader::UnwritableNameReason(name);
        if (!reason) continue;
        // count grows for every unwritable name, even past the cap, so the "more" line gives the
        // true remainder.
        if (++count <= UNWRITABLE_LINES_SHOWN)
            lines += "    " + EngineText_ToWx(name) + ": " + reason + "\n";
    }
    if (count > UNWRITABLE_LINES_SHOWN)
        lines += wxString::Format("    and %u more.\n", count - UNWRITABLE_LINES_SHOWN);
    return lines;
}
}  // namespace

// The writer is a static pointer that starts as the loader's SaveFile. WriteFile checks it for
// null before each use.
FileCommands::materialWriter_t FileCommands::s_writeMaterialFile = &CLShaderLoader::SaveFile;

// ---- table -----------------------------------------------------------------------

FileCommands::FileCommands(EditorDocument* document, ICommandWindow* window, PreviewResources* resources,
                           RecoveryKeeper* recovery, FileWatch* fileWatch)
    : CommandSet("&File"),
      m_document(document),
      m_window(window),
      m_resources(resources),
      m_recovery(recovery),
      m_fileWatch(fileWatch) {
    // Table order is menu order: New, Open, Save, Save As, a separator, then Exit. No command has
    // an enabled rule, so UpdateState never disables any of them.
    Add({wxID_NEW, "&New\tAlt-N", "Create New Material File", wxITEM_NORMAL, false, nullptr,
         [this](wxCommandEvent&) { New(); }, nullptr, nullptr});
    Add({wxID_OPEN, "&Open\tAlt-O", "Open Material File", wxITEM_NORMAL, false, nullptr,
         [this](wxCommandEvent&) { Open(); }, nullptr, nullptr});
    // Save also answers Ctrl-S, the key desktop users press.
    Add({wxID_SAVE, "&Save\tAlt-S", "Save Material File", wxITEM_NORMAL, false, "Ctrl+S",
         [this](wxCommandEvent&) { SaveCurrentFile(); }, nullptr, nullptr});
    Add({wxID_SAVEAS, "&Save As...\tCtrl-Alt-S", "Save Material File as a new file", wxITEM_NORMAL, false,
         nullptr, [this](wxCommandEvent&) { SaveAs(); }, nullptr, nullptr});
    AddSeparator();
    Add({wxID_EXIT, "E&xit\tAlt-X", "Quit Vantrel", wxITEM_NORMAL, false, nullptr,
         [this](wxCommandEvent&) { Exit(); }, nullptr, nullptr});

    // The tools use the toolkit's stock art and send the same ids as the menu items, so the
    // handlers bound in Bind serve both.
    AddTool({wxID_NEW, "New", "Create a new material file (Alt-N)", wxART_NEW});
    AddTool({wxID_OPEN, "Open", "Open a material file (Alt-O)", wxART_FILE_OPEN});
    AddTool({wxID_SAVE, "Save", "Save material file (Alt-S)", wxART_FILE_SAVE});
    AddTool({wxID_SAVEAS, "Save As", "Save material file as... (Ctrl-Alt-S)", wxART_FILE_SAVE_AS});

    // Picking a recent file asks about unsaved changes first, just as Open does.
    m_recent = std::make_unique<RecentFiles>([this](const wxString& path) {
        if (ConfirmDiscardChanges(OPEN_ANOTHER)) OpenFile(path);
    });
    m_recoveryOffer = std::make_unique<RecoveryOffer>(document, this, recovery, window->GetWindow());
    m_diskChanges = std::make_unique<DiskChanges>(document, this, window);
    // File watch reports go to DiskChanges, whose reloads in turn replace the document through
    // this object.
    m_fileWatch->SetResourceHandler([this](const fileChanges_t& changes) {
        m_diskChanges->ReloadChangedFiles(changes);
    });
    m_fileWatch->SetMaterialHandler([this](eMaterialChange change) {
        m_diskChanges->OnMaterialChanged(change);
    });
}

FileCommands::~FileCommands() {
    // The handlers capture this, so they are cleared before this object goes away.
    m_fileWatch->SetResourceHandler(nullptr);
    m_fileWatch->SetMaterialHandler(nullptr);
}

void FileCommands::FillMenu(wxMenu* menu) {
    CommandSet::FillMenu(menu);
    // The recent list is inserted after the table fills the menu, so RECENT_MENU_POSITION counts
    // table items.
    m_recent->InsertInto(menu, RECENT_MENU_POSITION);
}

void FileCommands::Bind(wxEvtHandler* target) {
    CommandSet::Bind(target);
    m_recent->Bind(target);
    // Close requests from the window manager reach OnClose, which can veto them.
    target->Bind(wxEVT_CLOSE_WINDOW, &FileCommands::OnClose, this);
}

wxFileHistory* FileCommands::GetRecentFiles() const { return m_recent->GetHistory(); }

// ---- New, Open and drops ---------------------------------------------------------

void FileCommands::New() {
    if (!ConfirmDiscardChanges("starting a new material file")) return;
    // An empty path with no loader starts an unnamed document from whatever state the reset
    // leaves.
    ReplaceDocument("", nullptr);
}

void FileCommands::Open() {
    if (!ConfirmDiscardChanges(OPEN_ANOTHER)) return;
    const wxString path =
        Dialogs().OpenFile(m_window->GetWindow(), "Open Material File", OPEN_WILDCARD, DialogFolder());
    // A cancelled dialog returns an empty path, and nothing changes.
    if (!path.empty()) OpenFile(path);
}

void FileCommands::OpenFile(const wxString& path) {
    // The path is remembered only after the document is replaced. The offer passes false, which
    // sets it apart from the startup offer.
    ReplaceDocument(path, [&path] { CShaderManager::GetInstance()->LoadFile(path.fn_str()); });
    m_recent->Remember(path);
    m_recoveryOffer->Offer(path, false);
}

void FileCommands::OfferStartupRecovery() { m_recoveryOffer->Offer(wxString(), true); }

void FileCommands::ReplaceDocument(const wxString& path, const std::function<void()>& load) {
    // The order is: preview resources cleared, the loader run (none for New), the document reset
    // to path, the recovery disk time recorded, the watch told the file on disk is current, and
    // the title and shader list updated. Only then is the model loaded again and everything
    // refreshed.
    m_resources->ReleaseModel();
    m_resources->Reset();
    if (load) load();
    m_document->Reset(path);
    // A path that is empty or missing on disk still goes through Recovery_FileTime.
    m_recovery->SetDiskTime(Recovery_FileTime(std::string(path.utf8_str().data())));
    m_fileWatch->MaterialOnDisk();
    m_window->SetCurrentFile(path);
    m_window->RebuildShaderList();
    m_resources->LoadModel();
    m_window->RefreshAll();
    m_window->GetWindow()->Refresh();
}

wxString FileCommands::DialogFolder() const {
    // The current document's folder comes first, then the saved last folder. Each is used only if
    // it still exists, and otherwise the result is empty.
    const wxString& current = m_document->GetPath();
    if (!current.empty()) {
        const wxString folder = wxFileName(current).GetPath();
        if (wxDirExists(folder)) return folder;
    }
    const wxString last = EditorSettings::LoadLastFolder();
    return wxDirExists(last) ? last : wxString();
}

void FileCommands::InstallDropTargets(wxWindow* window) {
    window->SetDropTarget(new MaterialDropTarget(this));
    // Every descendant window gets its own target, so the whole tree is covered recursively.
    for (wxWindow* child : window->GetChildren()) InstallDropTargets(child);
}

bool FileCommands::DropFiles(const wxArrayString& files) {
    wxString material;
    // Only the first material file is opened, and the rest are ignored. For example, a.png,
    // b.lshader, c.shader opens b.lshader.
    for (const wxString& file : files)
        if (IsMaterialFile(file)) {
            material = file;
            break;
        }
    if (material.empty()) {
        m_window->ShowStatusMessage(
            "Only material files (.lshader, .shader) can be opened by dropping them here.");
        return false;
    }
    // Asked once the drag has ended: no question inside the drop itself.
    m_window->GetWindow()->CallAfter([this, material] {
        if (ConfirmDiscardChanges(OPEN_ANOTHER)) OpenFile(material);
    });
    return true;
}

// ---- Save ------------------------------------------------------------------------

bool FileCommands::SaveCurrentFile() {
    const wxString path = m_document->GetPath();
    // An unnamed document goes through Save As instead.
    if (path.empty()) return SaveAs();
    bool saved = false;
    // false from ConfirmFormatChange means the caller must not write path. saved then holds the
    // outcome (a Save As result, or false on Cancel).
    if (!ConfirmFormatChange(&saved)) return saved;
    return WriteFile(path);
}

bool FileCommands::SaveAs() {
    const wxString path =
        Dialogs().SaveFile(m_window->GetWindow(), "Save Material File", SAVE_WILDCARD, DialogFolder());
    // A cancelled dialog returns false with nothing changed.
    if (path.empty()) return false;
    const bool written = WriteFile(path);
    m_window->SetCurrentFile(path);
    m_fileWatch->MaterialOnDisk();
    m_recent->Remember(path);
    m_window->GetWindow()->Refresh();
    return written;
}

// Save keeps the name of a file read as ASCII but writes .lshader text into
// it, which the ASCII reader cannot read: the user agrees once per file.
bool FileCommands::ConfirmFormatChange(bool* saved) {
    // true lets the caller write to the current path. The question is asked only while the
    // document says it needs confirmation.
    if (!m_document->NeedsFormatConfirmation()) return true;
    const wxString name = wxFileName(m_document->GetPath()).GetFullName();
    const wxString text = wxString::Format(
        "%s was read as an ASCII shader file. Save writes it in the .lshader format under the "
        "same name, and the next Open of %s will then fail, because Open reads files named "
        ".shader as ASCII.\n\nSave anyway, or save under an .lshader name with Save As...?",
        name, name);
    switch (Dialogs().AskFormatChange(m_window->GetWindow(), text)) {
        // Save Anyway marks the file as confirmed, so later saves of it do not ask again.
        case eFormatAnswer_SaveAnyway: m_document->FormatConfirmed(); return true;
        // The Save As result goes out through saved. Returning false stops the caller from also
        // writing the old path.
        case eFormatAnswer_SaveAs: *saved = SaveAs(); return false;
        case eFormatAnswer_Cancel: break;
    }
    *saved = false;
    return false;
}

bool FileCommands::WriteFile(const wxString& path) {
    // With no writer, nothing is written and the document stays modified.
    if (!s_writeMaterialFile) {
        CConsole::GetInstance()->PrintError(
            "No .lshader writer is available: ^13%s^1 was not written.\n", path.utf8_str().data());
        return false;
    }
    // The unwritable names are collected before writing, from the shaders as they are now.
    const wxString leftOut = UnwritableShaderLines();
    // Always the .lshader format, whatever the file's extension.
    if (!s_writeMaterialFile(path.fn_str())) return false;
    // The file is written but lacks these shaders. Returning before Saved keeps the document
    // modified.
    if (!leftOut.empty()) {
        // The file lacks these shaders: the work stays unsaved.
        Dialogs().Message(m_window->GetWindow(),
                          "These shaders were not saved to " + path +
                              ", because their names cannot be stored in an .lshader file:\n" +
                              leftOut + "Rename them and save again.",
                          "Error", wxICON_ERROR);
        return false;
    }
    // Only a complete write marks the document saved and records the file's new disk time.
    m_document->Saved(path);
    m_recovery->SetDiskTime(Recovery_FileTime(std::string(path.utf8_str().data())));
    m_fileWatch->MaterialOnDisk();  // the editor's own write: no question about it
    return true;
}

// ---- Exit and the unsaved-changes question --------------------------------------

void FileCommands::Exit() {
    if (!ConfirmDiscardChanges("quitting")) return;
    // Close(true) makes the close event unvetoable, so OnClose does not ask a second time.
    m_window->GetWindow()->Close(true);
}

void FileCommands::OnClose(wxCloseEvent& event) {
    // Only a vetoable close asks. Skip lets the default handling close the window.
    if (event.CanVeto() && !ConfirmDiscardChanges("closing")) {
        event.Veto();
        return;
    }
    event.Skip();
}

bool FileCommands::ConfirmDiscardChanges(const wxString& action) {
    // An unmodified document never asks.
    if (!m_document->IsModified()) return true;
    const wxString& path = m_document->GetPath();
    const wxString name = path.empty() ? wxString("the new material file") : wxFileName(path).GetFullName();
    const wxString text =
        wxString::Format("The shaders have changed since they were last saved.\n"
                         "Save the changes to %s before %s?",
                         name, action);
    switch (Dialogs().AskSave(m_window->GetWindow(), text)) {
        // Choosing Save continues only if the save succeeds, which may involve the format question
        // or Save As. Cancel, or a failed save, stops the action.
        case eSaveAnswer_Save: return SaveCurrentFile();
        case eSaveAnswer_Discard: return true;
        case eSaveAnswer_Cancel: break;
    }
    return false;
}
