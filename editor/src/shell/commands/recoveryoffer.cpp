// RecoveryOffer: the recovery question's text, the answers, and a copy
// loaded as the document. Every dialog goes through Dialogs(). No GL.
#include "shell/commands/recoveryoffer.h"

#include <wx/datetime.h>
#include <wx/filefn.h>

#include <cstdio>
#include <string>

#include "common/dialogs.h"
#include "doc/document.h"
#include "doc/recoveryfile.h"
#include "doc/recoverykeeper.h"
#include "document/materials/lshaderloader.h"
#include "shell/commands/filecommands.h"

namespace {
wxString Question(const recoveryCopy_t& copy) {
    const wxString path = wxString::FromUTF8(copy.documentPath);
    const wxString name = path.empty() ? wxString("an untitled material file") : path;
    const wxString when = wxDateTime(static_cast<time_t>(copy.time)).Format("%Y-%m-%d %H:%M:%S");
    wxString disk;
    if (path.empty())
        disk = "The material file had not been saved yet.";
    else if (!wxFileExists(path))
        disk = "The file no longer exists.";
    else if (Recovery_FileTime(copy.documentPath) != copy.diskTime)
        disk = "The file has changed on disk since.";
    else
        disk = "The file has not changed on disk since.";
    return wxString::Format(
        "Vantrel ended without saving changes to %s. A recovery copy of them was written at %s.\n%s\n\n"
        "Recover loads the copy (nothing is written to the file until you save); Discard deletes "
        "the copy.",
        name, when, disk);
}
}  // namespace

RecoveryOffer::RecoveryOffer(EditorDocument* document, FileCommands* files, RecoveryKeeper* recovery,
                             wxWindow* parent)
    : m_document(document), m_files(files), m_recovery(recovery), m_parent(parent) {}

void RecoveryOffer::Offer(const wxString& path, bool atStart) {
    // Unsaved work (a copy recovered with the file given at start) is never
    // replaced without a question; the other copies wait for the next start.
    if (atStart && m_document->IsModified()) return;
    const std::string wanted(path.utf8_str().data());
    for (const recoveryCopy_t& copy : Recovery_FindOrphans()) {
        const bool homeless = copy.documentPath.empty() || !wxFileExists(wxString::FromUTF8(copy.documentPath));
        if (atStart ? !homeless : copy.documentPath != wanted) continue;
        if (Dialogs().AskRecover(m_parent, Question(copy)) == eRecoverAnswer_Discard) {
            std::remove(copy.file.c_str());
            continue;
        }
        RecoverFrom(copy);
        return;
    }
}

void RecoveryOffer::RecoverFrom(const recoveryCopy_t& copy) {
    // The .lshader reader itself: the manager picks readers by the text
    // after the path's first full stop, which a folder such as ~/.local has.
    m_files->ReplaceDocument(wxString::FromUTF8(copy.documentPath),
                             [&copy] { CLShaderLoader::LoadFile(copy.file.c_str()); });
    m_document->SetReadFormat(copy.ascii ? eDocumentFormat_Ascii : eDocumentFormat_LShader);
    m_recovery->SetDiskTime(copy.diskTime);
    // Unsaved work again: this process keeps its own copy from now on.
    m_document->InvalidateSavePoint();
    std::remove(copy.file.c_str());
}
