// ViewCommands: the View menu's table and the preview's tools, and what
// each command sets on the preview canvas, the gallery and the layout.
#include "shell/commands/viewcommands.h"

#include "renderer/gl/renderstate.h"
#include "shell/commands/commandwindow.h"
#include "shell/commands/previewchoices.h"
#include "shell/commands/previewresources.h"
#include "shell/layoutmanager.h"
#include "views/gallery/galleryframe.h"
#include "views/gallery/gallerytiles.h"
#include "views/preview/previewcanvas.h"

namespace {
// The submenu title passed with every primitive item's Add; the background items carry
// BACKGROUND_SUBMENU instead.
const char* const PRIMITIVE_SUBMENU = "&Preview Primitive";
const char* const BACKGROUND_SUBMENU = "&Background";

// Copies each choice's id into ids in table order. N is deduced from the table, so the two arrays
// must be the same length; for example, PRIMITIVE_CHOICES needs ids[6].
template <int N>
void ChoiceIds(const previewChoice_t (&choices)[N], int (&ids)[N]) {
    for (int i = 0; i < N; ++i) ids[i] = choices[i].id;
}
}  // namespace

// Menu items are added first, then the tools: Reset View, the six primitives and the three
// backgrounds.
ViewCommands::ViewCommands(ICommandWindow* window, IDockWindows* docks, PreviewResources* resources)
    : CommandSet("&View"), m_window(window), m_docks(docks), m_resources(resources) {
    AddChoices();
    AddSwitches();
    AddTool({ID_RESET_VIEW, "Reset View", "Reset the 3D preview window", eIcon_ResetView});
    AddTool({});
    // Check tools. As in the menu, only the cube starts checked.
    for (const previewChoice_t& choice : PRIMITIVE_CHOICES)
        AddTool({choice.id, choice.toolLabel, choice.toolHelp, choice.icon, wxITEM_CHECK,
                 choice.id == ID_PRIMITIVE_CUBE});
    AddTool({});
    // Only the None background starts checked, as in the menu.
    for (const previewChoice_t& choice : BACKGROUND_CHOICES)
        AddTool({choice.id, choice.toolLabel, choice.toolHelp, choice.icon, wxITEM_CHECK,
                 choice.id == ID_BACKGROUND_NONE});
}

// The two submenus: the preview starts on the cube over no background.
void ViewCommands::AddChoices() {
    // Indexed loop: each handler captures i, the row number ChoosePrimitive and ChooseBackground
    // look up.
    for (int i = 0; i < PRIMITIVE_CHOICE_COUNT; ++i) {
        const previewChoice_t& choice = PRIMITIVE_CHOICES[i];
        Add({choice.id, choice.menuLabel, choice.menuHelp, wxITEM_CHECK, choice.id == ID_PRIMITIVE_CUBE,
             nullptr, [this, i](wxCommandEvent&) { ChoosePrimitive(i); }, nullptr, PRIMITIVE_SUBMENU});
    }
    for (int i = 0; i < BACKGROUND_CHOICE_COUNT; ++i) {
        const previewChoice_t& choice = BACKGROUND_CHOICES[i];
        Add({choice.id, choice.menuLabel, choice.menuHelp, wxITEM_CHECK, choice.id == ID_BACKGROUND_NONE,
             nullptr, [this, i](wxCommandEvent&) { ChooseBackground(i); }, nullptr, BACKGROUND_SUBMENU});
    }
}

// The menu after its two submenus.
void ViewCommands::AddSwitches() {
    // One handler for the four show/hide items; ToggleWindow tells them apart by the event id.
    auto toggle = [this](wxCommandEvent& event) { ToggleWindow(event.GetId()); };
    AddSeparator();
    // Lighting and GLSL start checked, and the handler passes the item's new check state.
    Add({ID_ENABLE_LIGHTING, "Enable &Lighting\tAlt-L", "Enable/Disable Lighting", wxITEM_CHECK, true, nullptr,
         [this](wxCommandEvent& event) { EnableLighting(event.IsChecked()); }, nullptr, nullptr});
    Add({ID_ENABLE_GLSL, "Enable &GLSL\tAlt-G", "Enable/Disable GLSL", wxITEM_CHECK, true, nullptr,
         [this](wxCommandEvent& event) { EnableGLSL(event.IsChecked()); }, nullptr, nullptr});
    AddSeparator();
    // No accelerator: Alt-L belongs to Enable Lighting above.
    Add({ID_TOGGLE_SHADERS, "Show/Hide Shaders &List", "Show/Hide the shaders window", wxITEM_NORMAL, false,
         nullptr, toggle, nullptr, nullptr});
    Add({ID_TOGGLE_PROPERTIES, "Show/Hide &Properties\tAlt-P", "Show/Hide the shader properties window",
         wxITEM_NORMAL, false, nullptr, toggle, nullptr, nullptr});
    Add({ID_TOGGLE_CONSOLE, "Show/Hide &Console\tAlt-C", "Show/Hide the console window", wxITEM_NORMAL, false,
         nullptr, toggle, nullptr, nullptr});
    Add({ID_TOGGLE_GALLERY, "Show/Hide Shader &Gallery", "Show/Hide the shader gallery window", wxITEM_NORMAL,
         false, nullptr, toggle, nullptr, nullptr});
    // Starts unchecked. Without a gallery frame the command does nothing.
    Add({ID_ANIMATE_GALLERY, "Animate Gallery",
         "Draw the gallery's moving shaders moving (otherwise as they are at time 0)", wxITEM_CHECK, false,
         nullptr, [this](wxCommandEvent& event) {
             if (GalleryFrame* gallery = m_docks->GetGalleryFrame()) gallery->SetAnimate(event.IsChecked());
         }, nullptr, nullptr});
    AddSeparator();
    Add({ID_RESET_VIEW, "&Reset View\tAlt-R", "Reset the 3D model preview position and rotation.",
         wxITEM_NORMAL, false, nullptr, [this](wxCommandEvent&) { ResetView(); }, nullptr, nullptr});
}

// Order matters: the old model is freed before the name changes, then LoadModel makes the new one.
// With no canvas, ReleaseModel frees every model and LoadModel does nothing.
void ViewCommands::ChoosePrimitive(int chosen) {
    PreviewCanvas* canvas = m_window->GetPreviewCanvas();
    m_resources->ReleaseModel();
    if (canvas) canvas->SetPrimitive(PRIMITIVE_CHOICES[chosen].primitive);
    m_resources->LoadModel();
    // ShowChoice gets the table's ids in order with the chosen index; for example, chosen 3 is
    // ID_PRIMITIVE_SPHERE.
    int ids[PRIMITIVE_CHOICE_COUNT];
    ChoiceIds(PRIMITIVE_CHOICES, ids);
    ShowChoice(ids, PRIMITIVE_CHOICE_COUNT, chosen);
    // The new model gets the shader being drawn at the next frame.
    if (canvas) canvas->RequestReattach();
    // The gallery takes the new primitive as its model.
    UpdateGallerySettings();
}

void ViewCommands::ChooseBackground(int chosen) {
    // The row index is passed as the background mode.
    if (PreviewCanvas* canvas = m_window->GetPreviewCanvas()) canvas->SetBackground(chosen);
    int ids[BACKGROUND_CHOICE_COUNT];
    ChoiceIds(BACKGROUND_CHOICES, ids);
    // The gallery is not updated here, because its settings carry only the model, lighting and
    // GLSL.
    ShowChoice(ids, BACKGROUND_CHOICE_COUNT, chosen);
}

void ViewCommands::EnableLighting(bool on) {
    if (PreviewCanvas* canvas = m_window->GetPreviewCanvas()) canvas->SetLighting(on);
    UpdateGallerySettings();
}

void ViewCommands::EnableGLSL(bool on) {
    // Without a canvas, the render state is switched directly.
    if (PreviewCanvas* canvas = m_window->GetPreviewCanvas()) canvas->SetUseGLSL(on);
    else CRenderState::GetInstance()->SetUseGLSL(on);
    // The status bar's shader text is updated.
    m_window->UpdateStatusShader();
    UpdateGallerySettings();
}

// Copies the canvas's primitive, lighting and GLSL state into the gallery. If either the gallery
// or the canvas is missing, the gallery keeps its earlier settings.
void ViewCommands::UpdateGallerySettings() {
    GalleryFrame* gallery = m_docks->GetGalleryFrame();
    const PreviewCanvas* canvas = m_window->GetPreviewCanvas();
    if (!gallery || !canvas) return;
    gallerySettings_t settings;
    settings.modelName = canvas->GetPrimitive().utf8_string();
    settings.lighting = canvas->IsLightingEnabled();
    settings.glsl = canvas->IsGLSLEnabled();
    gallery->SetSettings(settings);
}

void ViewCommands::ToggleWindow(int id) {
    // The id names a dock window; an id with no window gives null and is ignored.
    DockWindow* window = m_docks->GetToggledWindow(id);
    if (!window) return;
    LayoutManager* layout = m_docks->GetLayoutManager();
    // Shows the window if it is hidden and hides it if it is shown.
    layout->ShowWindow(window, !layout->IsWindowShown(window));
}

void ViewCommands::ResetView() {
    // Without a canvas there is no view to reset.
    if (PreviewCanvas* canvas = m_window->GetPreviewCanvas()) canvas->ResetView();
}
