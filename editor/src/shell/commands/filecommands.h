// FileCommands: the File menu and its tools, the unsaved-changes question
// (also when the window closes), drops, and the document replaced by other
// content (Open, recovery, a reload). Reaches the window only through
// ICommandWindow; every dialog goes through Dialogs().
#pragma once
#include <wx/arrstr.h>
#include <wx/event.h>

#include <functional>
#include <memory>

#include "shell/commands/commandset.h"

class DiskChanges;
class EditorDocument;
class FileWatch;
class ICommandWindow;
class PreviewResources;
class RecentFiles;
class RecoveryKeeper;
class RecoveryOffer;
class wxFileHistory;

class FileCommands : public CommandSet {
public:
    // Follows the files the document depends on through fileWatch (its
    // handlers are set here). None of the pointers is owned; each outlives this.
    FileCommands(EditorDocument* document, ICommandWindow* window, PreviewResources* resources,
                 RecoveryKeeper* recovery, FileWatch* fileWatch);
    ~FileCommands() override;

    void FillMenu(wxMenu* menu) override;
    void Bind(wxEvtHandler* target) override;

    // Open without the file dialog: what File -> Open does with its answer;
    // then offers a recovery copy of that file left by a process that ended.
    void OpenFile(const wxString& path);
    // Opens the first material file (.lshader, .shader) of files, after
    // asking to save as Open does; other files are refused with a status
    // bar message.
    bool DropFiles(const wxArrayString& files);
    // Lets window and each of its children take dropped files.
    void InstallDropTargets(wxWindow* window);
    // At start: offers the recovery copies of untitled documents and of
    // files that no longer exist.
    void OfferStartupRecovery();
    // Where Open and Save As start: the open document's folder, else the
    // folder of the last file chosen, else empty.
    wxString DialogFolder() const;
    // Asks about unsaved changes before action ("quitting"); false when the
    // user cancels (or a save asked for did not happen).
    bool ConfirmDiscardChanges(const wxString& action);
    // The preview's model and every resource freed, load run (it reads the
    // new shaders; may be empty), then title, tree, menus and pages follow
    // the new content, which counts as unchanged, under path.
    void ReplaceDocument(const wxString& path, const std::function<void()>& load);
    // The recent files, most recent first (File -> Open Recent).
    wxFileHistory* GetRecentFiles() const;

    // Writes every shader to path as an .lshader file; true when written.
    using materialWriter_t = bool (*)(const char* path);
    // The .lshader writer Save and Save As use: CLShaderLoader::SaveFile
    // unless a test puts another in its place; null makes them report that
    // nothing can be written.
    static void SetMaterialWriter(materialWriter_t writer) { s_writeMaterialFile = writer; }
    static materialWriter_t GetMaterialWriter() { return s_writeMaterialFile; }

private:
    void New();
    void Open();
    // Writes the current file, asking for a name when there is none.
    bool SaveCurrentFile();
    bool SaveAs();
    void Exit();
    // The window's close button (Exit closes by force and has asked already).
    void OnClose(wxCloseEvent& event);
    // Asks before the first Save writes .lshader text over a file that was
    // read as ASCII; false when the save is not to go on here (cancelled,
    // or Save As ran instead: *saved then holds its result).
    bool ConfirmFormatChange(bool* saved);
    // Writes every shader to path; true only when every shader was written.
    // Shaders left out are named in a message box.
    bool WriteFile(const wxString& path);

    EditorDocument* m_document;
    ICommandWindow* m_window;
    PreviewResources* m_resources;
    RecoveryKeeper* m_recovery;
    FileWatch* m_fileWatch;
    std::unique_ptr<RecentFiles> m_recent;      // File -> Open Recent
    std::unique_ptr<RecoveryOffer> m_recoveryOffer;
    std::unique_ptr<DiskChanges> m_diskChanges;  // the file watch's handlers
    static materialWriter_t s_writeMaterialFile;
};
