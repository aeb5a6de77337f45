// DiskChanges: reloads after files change on disk, through the preview
// canvas's context when there is one. Every dialog goes through Dialogs().
#include "shell/commands/diskchanges.h"

#include <string>

#include "common/dialogs.h"
#include "doc/document.h"
#include "doc/filewatch.h"
#include "document/core/console.h"
#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"
#include "document/vfs/vfs.h"
#include "renderer/shader/programreload.h"
#include "shell/commands/commandwindow.h"
#include "shell/commands/filecommands.h"
#include "views/preview/previewcanvas.h"

DiskChanges::DiskChanges(EditorDocument* document, FileCommands* files, ICommandWindow* window)
    : m_document(document), m_files(files), m_window(window) {}

void DiskChanges::ReloadChangedFiles(const fileChanges_t& changes) {
    CConsole* console = CConsole::GetInstance();
    // Every changed path is logged first, whether or not anything below reloads it.
    for (const std::string& path : changes.paths)
        console->Print(" ^5- ^15Changed on disk, reloaded: ^13%s\n", path.c_str());
    // Archives are re-indexed first in the lambda, before any texture or program is read again.
    // changes is captured by reference and used only within this call.
    auto reload = [&changes] {
        if (changes.archives && !vfs_reindex_archives())
            CConsole::GetInstance()->PrintWarning("An archive changed while it was being read: press F5.\n");
        CTextureManager* textures = CTextureManager::GetInstance();
        for (const std::string& name : changes.textures)
            for (size_t i = 0; CTexture* texture = textures->GetTexture(i); ++i)
                if (texture->m_name == name) texture->Load(name.c_str());
        if (!changes.programs.empty()) ProgramReload_Files(changes.programs);
    };
    // With a preview canvas the reload runs through its WithResources. Without one (no OpenGL) it
    // runs directly.
    if (PreviewCanvas* canvas = m_window->GetPreviewCanvas()) canvas->WithResources(reload);
    else reload();
    m_document->resourcesReplaced.Emit();  // the texture page's preview draws again
}

void DiskChanges::OnMaterialChanged(int change) {
    const wxString path = m_document->GetPath();
    CConsole* console = CConsole::GetInstance();
    // A vanished file is not reloaded. The shaders stay open, and the lost save point makes the
    // document count as modified, so the next Save writes a new file.
    if (change == eMaterialChange_Gone) {
        console->PrintWarning("The material file %s was deleted or moved away: the shaders stay "
                              "open and count as unsaved.\n",
                              path.utf8_str().data());
        m_document->InvalidateSavePoint();
        return;
    }
    // The question is asked only when there are unsaved changes. An unmodified document, or the
    // Reload answer, falls through to reading the file again.
    if (m_document->IsModified()) {
        const wxString text = wxString::Format(
            "%s has been changed on disk by another program.\n\n"
            "Reload it and lose your unsaved changes, or keep your version (the next Save "
            "overwrites the file)?",
            path);
        if (Dialogs().AskReload(m_window->GetWindow(), text) == eReloadAnswer_KeepMine) {
            console->Print(" ^5- ^15Kept the open version of ^13%s^15; the next Save overwrites it.\n",
                           path.utf8_str().data());
            // Keeping the open version invalidates the save point, so the document stays modified
            // even if its history is back at the old save.
            m_document->InvalidateSavePoint();
            return;
        }
    }
    console->Print(" ^5- ^15Changed on disk, read again: ^13%s\n", path.utf8_str().data());
    ReloadMaterialFile();
}

void DiskChanges::ReloadMaterialFile() {
    const wxString path = m_document->GetPath();
    editView_t view = m_document->CaptureViewNow();
    // Shader objects are replaced by the reload, so the selection is carried by name and looked up
    // again in the new manager. An empty name (no shader selected) gives null.
    const std::string shaderName = view.shader ? view.shader->GetName() : "";
    m_files->ReplaceDocument(path, [&path] { CShaderManager::GetInstance()->LoadFile(path.fn_str()); });
    view.shader = shaderName.empty() ? nullptr
                                     : CShaderManager::GetInstance()->FindShader(shaderName.c_str());
    m_document->ShowView(view);
}
