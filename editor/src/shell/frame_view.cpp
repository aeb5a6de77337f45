// The main frame's View commands: preview primitive and background,
// lighting and GLSL switches and Reset View (the preview canvas holds their
// state), showing and hiding the dock windows, and the property notebook's
// page change.
#include <wx/menu.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>

#include "views/console/consoleframe.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "shell/frametables.h"
#include "views/gallery/galleryframe.h"
#include "views/gallery/gallerytiles.h"
#include "shell/layoutmanager.h"
#include "views/preview/previewcanvas.h"
#include "views/pages/propertiesframe.h"
#include "renderer/gl/renderstate.h"
#include "renderer/model/modelmanager.h"
#include "views/tree/shadersframe.h"

namespace {
// Searches the table for the entry whose id matches the event's id and returns its index, so an id
// matching the third entry gives 2; -1 means no match, and both callers then return before
// touching the canvas or the check marks.
int FindChoice(const previewChoice_t* choices, int count, int id) {
    for (int i = 0; i < count; ++i)
        if (choices[i].id == id) return i;
    return -1;
}

// Exactly the chosen item checked and the chosen tool toggled on.
void ShowChoice(EditorFrame* frame, const previewChoice_t* choices, int count, int chosen) {
    wxMenuBar* menus = frame->GetMenuBar();
    wxAuiToolBar* tools = frame->GetTools();
    // Each id is handled in both places: the menu bar and the toolbar are each skipped when
    // absent, and the chosen index sets one item and unsets every other, so with three entries and
    // chosen 1 only the second stays checked.
    for (int i = 0; i < count; ++i) {
        if (menus) menus->Check(choices[i].id, i == chosen);
        if (tools) tools->ToggleTool(choices[i].id, i == chosen);
    }
    // The toolbar is redrawn so the new toggle states show at once.
    if (tools) tools->Refresh();
}
}  // namespace

void EditorFrame::OnPrimitive(wxCommandEvent& event) {
    const int chosen = FindChoice(PRIMITIVE_CHOICES, PRIMITIVE_CHOICE_COUNT, event.GetId());
    if (chosen < 0) return;
    // The old model is released while the canvas still holds the old primitive, and the new one is
    // loaded only after SetPrimitive; without a canvas every model in the model manager is freed
    // instead.
    ReleasePreviewModel();
    if (m_previewCanvas) m_previewCanvas->SetPrimitive(PRIMITIVE_CHOICES[chosen].primitive);
    LoadPreviewModel();
    ShowChoice(this, PRIMITIVE_CHOICES, PRIMITIVE_CHOICE_COUNT, chosen);
    // The new model gets the shader being drawn at the next frame.
    if (m_previewCanvas) m_previewCanvas->RequestReattach();
    // The gallery copies the primitive name, lighting and GLSL switch from the canvas, so this
    // runs after the canvas has its new primitive.
    UpdateGallerySettings();
}

void EditorFrame::OnBackground(wxCommandEvent& event) {
    const int chosen = FindChoice(BACKGROUND_CHOICES, BACKGROUND_CHOICE_COUNT, event.GetId());
    if (chosen < 0) return;
    // The canvas gets the background as its index in BACKGROUND_CHOICES, not as the menu id.
    if (m_previewCanvas) m_previewCanvas->SetBackground(chosen);
    ShowChoice(this, BACKGROUND_CHOICES, BACKGROUND_CHOICE_COUNT, chosen);
}

void EditorFrame::OnLighting(wxCommandEvent& event) {
    if (m_previewCanvas) m_previewCanvas->SetLighting(event.IsChecked());
    UpdateGallerySettings();
}

void EditorFrame::OnEnableGLSL(wxCommandEvent& event) {
    // Without a canvas the switch goes straight to the render state, so the choice still holds.
    if (m_previewCanvas) m_previewCanvas->SetUseGLSL(event.IsChecked());
    else CRenderState::GetInstance()->SetUseGLSL(event.IsChecked());
    // The status bar's shader and stages fields are worked out again after the switch.
    UpdateStatusShader();
    UpdateGallerySettings();
}

void EditorFrame::OnAnimateGallery(wxCommandEvent& event) {
    if (m_galleryFrame) m_galleryFrame->SetAnimate(event.IsChecked());
}

void EditorFrame::UpdateGallerySettings() {
    // Nothing is sent unless both the gallery and the canvas exist; the gallery's animation is set
    // on its own in OnAnimateGallery and is not part of these settings.
    if (!m_galleryFrame || !m_previewCanvas) return;
    gallerySettings_t settings;
    settings.modelName = m_previewCanvas->GetPrimitive().utf8_string();
    settings.lighting = m_previewCanvas->IsLightingEnabled();
    settings.glsl = m_previewCanvas->IsGLSLEnabled();
    m_galleryFrame->SetSettings(settings);
}

void EditorFrame::OnResetView(wxCommandEvent&) {
    if (m_previewCanvas) m_previewCanvas->ResetView();
}

void EditorFrame::ReleasePreviewModel() {
    if (m_previewCanvas) m_previewCanvas->ReleaseModel();
    else CModelManager::GetInstance()->FreeAll();
}

void EditorFrame::LoadPreviewModel() {
    if (m_previewCanvas) m_previewCanvas->LoadModel();
}

void EditorFrame::OnToggleWindow(wxCommandEvent& event) {
    DockWindow* window = nullptr;
    // Ids that name no dock window return here, so a null window never reaches the layout manager.
    switch (event.GetId()) {
        case ID_TOGGLE_SHADERS: window = m_shadersFrame; break;
        case ID_TOGGLE_PROPERTIES: window = m_propertiesFrame; break;
        case ID_TOGGLE_CONSOLE: window = m_consoleFrame; break;
        case ID_TOGGLE_GALLERY: window = m_galleryFrame; break;
        default: return;
    }
    // Flips the window between shown and hidden, as the layout manager sees it now.
    m_layout->ShowWindow(window, !m_layout->IsWindowShown(window));
}

void EditorFrame::OnNotebookPageChanged(wxBookCtrlEvent& event) {
    if (m_propertiesFrame) m_propertiesFrame->PageChanged(event.GetSelection());
    // Skip lets the notebook's own handling of the page change go on after the properties frame is
    // told.
    event.Skip();
}
