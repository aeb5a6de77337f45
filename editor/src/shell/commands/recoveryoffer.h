// RecoveryOffer: after a crash, the question about each recovery copy left
// by a process that ended, and loading a copy as the document (modified,
// under its own path and format). Replaces the document through
// FileCommands; no GL, no menu.
#pragma once
#include <wx/string.h>

class EditorDocument;
class FileCommands;
class RecoveryKeeper;
class wxWindow;
struct recoveryCopy_t;

class RecoveryOffer {
public:
    // None owned; each outlives this. parent: the dialogs' window.
    RecoveryOffer(EditorDocument* document, FileCommands* files, RecoveryKeeper* recovery, wxWindow* parent);

    // Asks about each orphan copy that matches (of path, or, at start, of
    // untitled and vanished documents); Discard deletes the copy; Recover
    // loads it and stops.
    void Offer(const wxString& path, bool atStart);

private:
    void RecoverFrom(const recoveryCopy_t& copy);

    EditorDocument* m_document;
    FileCommands* m_files;
    RecoveryKeeper* m_recovery;
    wxWindow* m_parent;
};
