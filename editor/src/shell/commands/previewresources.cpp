// PreviewResources: resets and reloads through the preview canvas, or the
// engine's own calls without one. No menu, no dialog.
#include "shell/commands/previewresources.h"

#include "doc/engineresources.h"
#include "doc/document.h"
#include "doc/selection.h"
#include "renderer/model/modelmanager.h"
#include "shell/commands/commandwindow.h"
#include "views/preview/previewcanvas.h"

PreviewResources::PreviewResources(EditorDocument* document, ICommandWindow* window)
    : m_document(document), m_window(window) {}

void PreviewResources::Reset() {
    // The steps hold shaders of the document being replaced.
    m_document->Reset(wxString());
    Selection_Clear();
    Replace(false);
}

void PreviewResources::Replace(bool reload) {
    // The texture page's preview lets go of its texture before the textures
    // are freed.
    m_document->resourcesReleasing.Emit();
    if (PreviewCanvas* canvas = m_window->GetPreviewCanvas()) {
        if (reload) canvas->ReloadResources();
        else canvas->ResetResources();
    } else {
        EngineResources_Replace(reload, false, 0, 0);
    }
    m_document->resourcesReplaced.Emit();
}

void PreviewResources::ReleaseModel() {
    if (PreviewCanvas* canvas = m_window->GetPreviewCanvas()) canvas->ReleaseModel();
    else CModelManager::GetInstance()->FreeAll();
}

void PreviewResources::LoadModel() {
    if (PreviewCanvas* canvas = m_window->GetPreviewCanvas()) canvas->LoadModel();
}
