// The main frame's menu bar, toolbar and command bindings, built from
// tables. No engine.
#include <wx/artprov.h>
#include <wx/menu.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>

#include "shell/frame.h"
#include "shell/frametables.h"
#include "common/icons.h"
#include "shell/layoutmanager.h"

const previewChoice_t PRIMITIVE_CHOICES[PRIMITIVE_CHOICE_COUNT] = {
    {ID_PRIMITIVE_2D_QUAD, "&2D Quad",
     "Use a 2D quad overlayed on the screen for previewing shaders (Good for UI shaders)", "2D Quad",
     "Preview shaders using a 2D Quad", eIcon_Quad2D, ""},
    {ID_PRIMITIVE_QUAD, "&Quad", "Use a quad for previewing shaders", "Quad",
     "Preview shaders using a Quad", eIcon_Quad, "$quad"},
    {ID_PRIMITIVE_CUBE, "&Cube", "Use a cube for previewing shaders", "Cube",
     "Preview shaders using a Cube", eIcon_Cube, "$cube"},
    {ID_PRIMITIVE_SPHERE, "&Sphere", "Use a sphere for previewing shaders", "Sphere",
     "Preview shaders using a Sphere", eIcon_Sphere, "$sphere"},
    {ID_PRIMITIVE_TORUS, "&Torus", "Use a torus for previewing shaders", "Torus",
     "Preview shaders using a Torus", eIcon_Torus, "$torus"},
    {ID_PRIMITIVE_TEAPOT, "&Teapot", "Use a teapot for previewing shaders", "Teapot",
     "Preview shaders using a Teapot", eIcon_Teapot, "$teapot"}};

const previewChoice_t BACKGROUND_CHOICES[BACKGROUND_CHOICE_COUNT] = {
    {ID_BACKGROUND_NONE, "&None", "Plain color background", "No background", "No background",
     eIcon_BackgroundNone, ""},
    {ID_BACKGROUND_CHECKERED, "&Checkered", "2 color checkered background", "Checkered background",
     "Checkered background", eIcon_BackgroundCheckered, ""},
    {ID_BACKGROUND_GRADIENT, "&Gradient", "Gradient background", "Gradient background",
     "Gradient background", eIcon_BackgroundGradient, ""}};

namespace {
struct menuEntry_t {
    int id;             // 0: separator
    const char* label;  // with mnemonic and accelerator text
    const char* help;
    wxItemKind kind;
    bool checked;
    const char* extraAccel = nullptr;  // a second key for the command, not shown
};

const menuEntry_t FILE_MENU[] = {
    {wxID_NEW, "&New\tAlt-N", "Create New Material File", wxITEM_NORMAL, false},
    {wxID_OPEN, "&Open\tAlt-O", "Open Material File", wxITEM_NORMAL, false},
    // Save also answers Ctrl-S, the key desktop users press.
    {wxID_SAVE, "&Save\tAlt-S", "Save Material File", wxITEM_NORMAL, false, "Ctrl+S"},
    {wxID_SAVEAS, "&Save As...\tCtrl-Alt-S", "Save Material File as a new file", wxITEM_NORMAL, false},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, false},
    {wxID_EXIT, "E&xit\tAlt-X", "Quit Vantrel", wxITEM_NORMAL, false}};

// Undo and Redo name the edit they take once there is one (UpdateEditMenu).
const menuEntry_t EDIT_MENU[] = {
    {wxID_UNDO, "&Undo\tCtrl-Z", "Take back the last edit", wxITEM_NORMAL, false},
    {wxID_REDO, "&Redo\tCtrl-Y", "Make the last edit taken back again", wxITEM_NORMAL, false,
     "Ctrl+Shift+Z"}};

// The View menu after its two submenus.
const menuEntry_t VIEW_MENU[] = {
    {0, nullptr, nullptr, wxITEM_SEPARATOR, false},
    {ID_ENABLE_LIGHTING, "Enable &Lighting\tAlt-L", "Enable/Disable Lighting", wxITEM_CHECK, true},
    {ID_ENABLE_GLSL, "Enable &GLSL\tAlt-G", "Enable/Disable GLSL", wxITEM_CHECK, true},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, false},
    // No accelerator: Alt-L belongs to Enable Lighting above.
    {ID_TOGGLE_SHADERS, "Show/Hide Shaders &List", "Show/Hide the shaders window", wxITEM_NORMAL, false},
    {ID_TOGGLE_PROPERTIES, "Show/Hide &Properties\tAlt-P", "Show/Hide the shader properties window",
     wxITEM_NORMAL, false},
    {ID_TOGGLE_CONSOLE, "Show/Hide &Console\tAlt-C", "Show/Hide the console window", wxITEM_NORMAL,
     false},
    {ID_TOGGLE_GALLERY, "Show/Hide Shader &Gallery", "Show/Hide the shader gallery window", wxITEM_NORMAL,
     false},
    {ID_ANIMATE_GALLERY, "Animate Gallery", "Draw the gallery's moving shaders moving (otherwise as they are at time 0)",
     wxITEM_CHECK, false},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, false},
    {ID_RESET_VIEW, "&Reset View\tAlt-R", "Reset the 3D model preview position and rotation.",
     wxITEM_NORMAL, false}};

const menuEntry_t SHADER_MENU[] = {
    {ID_ADD_SHADER, "&Add New Shader\tCtrl-N", "Add a new shader", wxITEM_NORMAL, false},
    {ID_REMOVE_SHADER, "&Remove Selected Shader\tCtrl-R", "Remove the currently selected shader",
     wxITEM_NORMAL, false},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, false},
    {ID_ADD_FIXED_STAGE, "Add &Fixed Stage\tCtrl-Alt-F", "Add fixed path stage", wxITEM_NORMAL, false},
    {ID_ADD_GLSL_STAGE, "Add &GLSL Stage\tCtrl-Alt-G", "Add GLSL path stage", wxITEM_NORMAL, false},
    {ID_REMOVE_STAGE, "Remove Selected &Stage\tDel", "Remove the currently selected stage",
     wxITEM_NORMAL, false},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, false},
    {ID_RELOAD_RESOURCES, "Reload Resources\tF5", "Reload all resources (textures and GLSL shaders).",
     wxITEM_NORMAL, false}};

const menuEntry_t HELP_MENU[] = {
    {wxID_ABOUT, "&About...\tF1", "Show about dialog", wxITEM_NORMAL, false}};

template <size_t N>
void AppendEntries(wxMenu* menu, const menuEntry_t (&entries)[N]) {
    for (const menuEntry_t& entry : entries) {
        if (entry.kind == wxITEM_SEPARATOR) {
            menu->AppendSeparator();
            continue;
        }
        wxMenuItem* item = new wxMenuItem(menu, entry.id, entry.label, entry.help, entry.kind);
        if (entry.extraAccel) {
            wxAcceleratorEntry accel;
            if (accel.FromString(entry.extraAccel)) item->AddExtraAccel(accel);
        }
        menu->Append(item);
        if (entry.checked) item->Check(true);
    }
}

wxMenu* ChoiceMenu(const previewChoice_t* choices, int count, int checkedId) {
    wxMenu* menu = new wxMenu;
    for (int i = 0; i < count; ++i)
        menu->AppendCheckItem(choices[i].id, choices[i].menuLabel, choices[i].menuHelp)
            ->Check(choices[i].id == checkedId);
    return menu;
}

struct toolEntry_t {
    int id;  // 0: separator
    const char* label;
    const char* help;
    eIcon icon;  // eIcon_Count: stock art
    wxArtID art;
};

const toolEntry_t FILE_TOOLS[] = {
    {wxID_NEW, "New", "Create a new material file (Alt-N)", eIcon_Count, wxART_NEW},
    {wxID_OPEN, "Open", "Open a material file (Alt-O)", eIcon_Count, wxART_FILE_OPEN},
    {wxID_SAVE, "Save", "Save material file (Alt-S)", eIcon_Count, wxART_FILE_SAVE},
    {wxID_SAVEAS, "Save As", "Save material file as... (Ctrl-Alt-S)", eIcon_Count, wxART_FILE_SAVE_AS},
    {0, nullptr, nullptr, eIcon_Count, wxART_OTHER},
    // Ctrl-S saves; Add New Shader answers Ctrl-N.
    {ID_ADD_SHADER, "Add Shader", "Add a new shader (Ctrl-N)", eIcon_Shader, wxART_OTHER},
    {ID_ADD_FIXED_STAGE, "Add Fixed Stage", "Add a fixed stage to the selected shader (Ctrl-Alt-F)",
     eIcon_FixedStage, wxART_OTHER},
    {ID_ADD_GLSL_STAGE, "Add GLSL Stage", "Add a GLSL stage to the selected shader (Ctrl-Alt-G)",
     eIcon_GLSLStage, wxART_OTHER},
    {ID_RELOAD_RESOURCES, "Reload Resources", "Reload shader resources (F5)", eIcon_Reload, wxART_OTHER},
    {0, nullptr, nullptr, eIcon_Count, wxART_OTHER},
    {ID_RESET_VIEW, "Reset View", "Reset the 3D preview window", eIcon_ResetView, wxART_OTHER}};

void AddChoiceTools(wxAuiToolBar* toolbar, const previewChoice_t* choices, int count, int onId) {
    toolbar->AddSeparator();
    for (int i = 0; i < count; ++i) {
        const previewChoice_t& choice = choices[i];
        toolbar->AddTool(choice.id, choice.toolLabel, Icons_Draw(choice.icon, 16), choice.toolHelp,
                         wxITEM_CHECK);
        toolbar->ToggleTool(choice.id, choice.id == onId);
    }
}
}  // namespace

void EditorFrame::CreateMenus() {
    wxMenu* file = new wxMenu;
    AppendEntries(file, FILE_MENU);
    CreateRecentMenu(file);

    wxMenu* edit = new wxMenu;
    AppendEntries(edit, EDIT_MENU);

    wxMenu* view = new wxMenu;
    view->AppendSubMenu(ChoiceMenu(PRIMITIVE_CHOICES, PRIMITIVE_CHOICE_COUNT, ID_PRIMITIVE_CUBE),
                        "&Preview Primitive");
    view->AppendSubMenu(ChoiceMenu(BACKGROUND_CHOICES, BACKGROUND_CHOICE_COUNT, ID_BACKGROUND_NONE),
                        "&Background");
    AppendEntries(view, VIEW_MENU);

    wxMenu* shader = new wxMenu;
    AppendEntries(shader, SHADER_MENU);
    wxMenu* help = new wxMenu;
    AppendEntries(help, HELP_MENU);

    wxMenuBar* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(edit, "&Edit");
    bar->Append(view, "&View");
    // Alt-S is Save's: the toolkit would give it to a menu title's mnemonic
    // first, so the Shader menu opens with Alt-A.
    bar->Append(shader, "Sh&ader");
    bar->Append(help, "&Help");
    SetMenuBar(bar);

    m_undoItem = bar->FindItem(wxID_UNDO);
    m_redoItem = bar->FindItem(wxID_REDO);
    m_removeShaderItem = bar->FindItem(ID_REMOVE_SHADER);
    m_addFixedStageItem = bar->FindItem(ID_ADD_FIXED_STAGE);
    m_addGLSLStageItem = bar->FindItem(ID_ADD_GLSL_STAGE);
    m_removeStageItem = bar->FindItem(ID_REMOVE_STAGE);
    m_reloadResourcesItem = bar->FindItem(ID_RELOAD_RESOURCES);
}

void EditorFrame::AppendShaderCommands(wxMenu* menu) const {
    AppendEntries(menu, SHADER_MENU);
    const wxMenuBar* bar = GetMenuBar();
    for (const menuEntry_t& entry : SHADER_MENU)
        if (entry.id != 0 && bar) menu->Enable(entry.id, bar->IsEnabled(entry.id));
}

void EditorFrame::CreateTools() {
    // Icons only (no text style); docked above everything else.
    wxAuiToolBar* toolbar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxAUI_TB_HORIZONTAL);
    toolbar->SetName("toolbar");
    // wxAUI's tool bar follows its dock's orientation at idle time; the
    // application sends idle events only to windows that ask.
    toolbar->SetExtraStyle(toolbar->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    toolbar->SetToolBitmapSize(wxSize(16, 16));
    for (const toolEntry_t& tool : FILE_TOOLS) {
        if (tool.id == 0) {
            toolbar->AddSeparator();
            continue;
        }
        const wxBitmap bitmap = tool.icon == eIcon_Count
                                    ? wxArtProvider::GetBitmap(tool.art, wxART_OTHER, wxSize(16, 16))
                                    : Icons_Draw(tool.icon, 16);
        toolbar->AddTool(tool.id, tool.label, bitmap, tool.help);
    }
    AddChoiceTools(toolbar, PRIMITIVE_CHOICES, PRIMITIVE_CHOICE_COUNT, ID_PRIMITIVE_CUBE);
    AddChoiceTools(toolbar, BACKGROUND_CHOICES, BACKGROUND_CHOICE_COUNT, ID_BACKGROUND_NONE);
    toolbar->AddSeparator();
    toolbar->AddTool(wxID_ABOUT, "About",
                     wxArtProvider::GetBitmap(wxART_HELP, wxART_TOOLBAR, wxSize(16, 16)),
                     "About Vantrel");
    toolbar->Realize();
    m_tools = toolbar;
    m_layout->AddPane(toolbar, wxAuiPaneInfo()
                                   .Name("toolbar")
                                   .ToolbarPane()
                                   .Top()
                                   .Gripper(false)
                                   .Floatable(false)
                                   .Movable(false)
                                   .Dockable(false));
}

void EditorFrame::BindCommands() {
    Bind(wxEVT_MENU, &EditorFrame::OnNew, this, wxID_NEW);
    Bind(wxEVT_MENU, &EditorFrame::OnOpen, this, wxID_OPEN);
    Bind(wxEVT_MENU, &EditorFrame::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &EditorFrame::OnSaveAs, this, wxID_SAVEAS);
    Bind(wxEVT_MENU, &EditorFrame::OnExit, this, wxID_EXIT);
    Bind(wxEVT_MENU, &EditorFrame::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_CLOSE_WINDOW, &EditorFrame::OnClose, this);
    Bind(wxEVT_MENU, &EditorFrame::OnUndo, this, wxID_UNDO);
    // A text field (or the tree's label editor) gets keys before the menu's
    // accelerators, but GTK's fields have no undo of their own and let
    // Ctrl-Z and Ctrl-Y through: they stop here, short of the document.
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool undoKey = event.ControlDown() && (key == 'Z' || key == 'Y');
        if (!undoKey || !TextFieldHasFocus()) event.Skip();
    });
    Bind(wxEVT_MENU, &EditorFrame::OnRedo, this, wxID_REDO);

    Bind(wxEVT_MENU, &EditorFrame::OnPrimitive, this, ID_PRIMITIVE_CUBE, ID_PRIMITIVE_TEAPOT);
    Bind(wxEVT_MENU, &EditorFrame::OnBackground, this, ID_BACKGROUND_NONE, ID_BACKGROUND_GRADIENT);
    Bind(wxEVT_MENU, &EditorFrame::OnLighting, this, ID_ENABLE_LIGHTING);
    Bind(wxEVT_MENU, &EditorFrame::OnEnableGLSL, this, ID_ENABLE_GLSL);
    Bind(wxEVT_MENU, &EditorFrame::OnToggleWindow, this, ID_TOGGLE_CONSOLE, ID_TOGGLE_PROPERTIES);
    Bind(wxEVT_MENU, &EditorFrame::OnToggleWindow, this, ID_TOGGLE_GALLERY);
    Bind(wxEVT_MENU, &EditorFrame::OnAnimateGallery, this, ID_ANIMATE_GALLERY);
    Bind(wxEVT_MENU, &EditorFrame::OnResetView, this, ID_RESET_VIEW);
    // Bound on the notebook itself: its events stop at a floating window.
    GetNotebook()->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &EditorFrame::OnNotebookPageChanged, this);

    Bind(wxEVT_MENU, &EditorFrame::OnAddShader, this, ID_ADD_SHADER);
    Bind(wxEVT_MENU, &EditorFrame::OnRemoveShader, this, ID_REMOVE_SHADER);
    Bind(wxEVT_MENU, &EditorFrame::OnAddStage, this, ID_ADD_FIXED_STAGE, ID_ADD_GLSL_STAGE);
    Bind(wxEVT_MENU, &EditorFrame::OnRemoveStage, this, ID_REMOVE_STAGE);
    Bind(wxEVT_MENU, &EditorFrame::OnReloadResources, this, ID_RELOAD_RESOURCES);
}
