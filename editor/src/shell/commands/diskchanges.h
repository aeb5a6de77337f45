// DiskChanges: what a change on disk does, as the file watch reports it:
// resources reloaded one by one; the material file read again, or the
// Reload / Keep Mine question while the document has unsaved changes.
// Replaces the document through FileCommands; no menu.
#pragma once

class EditorDocument;
class FileCommands;
class ICommandWindow;
struct fileChanges_t;

class DiskChanges {
public:
    // None owned; each outlives this.
    DiskChanges(EditorDocument* document, FileCommands* files, ICommandWindow* window);

    void ReloadChangedFiles(const fileChanges_t& changes);
    // change: an eMaterialChange.
    void OnMaterialChanged(int change);

private:
    // Reads the material file again, keeping the selection and the view
    // (by shader name and stage place); the history is cleared.
    void ReloadMaterialFile();

    EditorDocument* m_document;
    FileCommands* m_files;
    ICommandWindow* m_window;
};
