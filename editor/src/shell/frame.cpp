// The main frame: construction, docking, title, status bar and the refresh
// protocol. The commands are the sets in shell/commands/, whose tables
// frame_menus.cpp turns into the menu bar and toolbar; placement and the
// layout file are in frame_layout.cpp.
#include "shell/frame.h"

#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/aui/auibook.h>

#include "common/editorids.h"
#include "common/enginetext.h"
#include "common/icons.h"
#include "doc/document.h"
#include "doc/filewatch.h"
#include "doc/recoverykeeper.h"
#include "document/core/console.h"
#include "common/editorids.h"
#include "common/icons.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "renderer/draw/framestats.h"
#include "shell/commands/editcommands.h"
#include "shell/commands/helpcommands.h"
#include "shell/commands/previewresources.h"
#include "shell/commands/shadercommands.h"
#include "shell/commands/viewcommands.h"
#include "shell/editortitle.h"
#include "shell/layoutmanager.h"
#include "shell/settings.h"
#include "views/console/consoleframe.h"
#include "views/gallery/gallerycanvas.h"
#include "views/gallery/galleryframe.h"
#include "views/pages/propertiesframe.h"
#include "views/preview/previewcanvas.h"
#include "views/tree/shadersframe.h"
#include "views/tree/shadertree.h"

const char* const EDITOR_NO_SHADER = "[No shader selected]";
// Every page fits beside a preview that shows the shape well.
const wxSize EDITOR_FIRST_START_SIZE(1024, 768);
const wxSize EDITOR_MIN_SIZE(640, 480);

namespace {
// Pixels; wide enough for the four notebook tabs and the pages' widest
// controls.
constexpr int LEFT_HOST_AREA = 330;
constexpr int BOTTOM_HOST_AREA = 128;  // pixels
constexpr int RIGHT_HOST_AREA = 2 * (GalleryFrame::TILE_SIZE + 2 * GalleryCanvas::TILE_SPACING) + 24;  // two columns of tiles and the scroll bar
// The property pages are made once the preview's first frame is on screen,
// or after this many milliseconds when no frame comes (a hidden preview, a
// display without GL).
constexpr int PAGES_LATEST_MS = 500;
const char* const PREVIEW_PANE_TITLE = "Shader Preview";
}  // namespace

EditorFrame::EditorFrame(const wxString& title, const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE) {
    SetMinSize(EDITOR_MIN_SIZE);
    wxInitAllImageHandlers();
    m_pagesTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { BuildPages(); });

    m_imageList = std::make_unique<wxImageList>(16, 16, true);
    Icons_FillImageList(*m_imageList);
    SetIcons(Icons_ApplicationIcons());

    m_document = std::make_unique<EditorDocument>();
    m_recovery = std::make_unique<RecoveryKeeper>(m_document.get());
    m_fileWatch = std::make_unique<FileWatch>(m_document.get());
    m_layout = std::make_unique<LayoutManager>(this);
    CreateCommands();
    CreateMenus();
    CreateTools();
    CreateStatusFields();
    CreateDocking();
    // The built-in textures and shaders exist before any file is opened.
    m_resources->Replace(false);
    BindCommands();
    ConnectDocument();
    RefreshAll();  // nothing selected: the commands that need a shader disabled

    RestorePlacement();
    Show(true);
    // Where the window system allows it (without a window manager it does not).
    if (m_startMaximized) Maximize(true);
    PlaceConsole();
    // Laid out once, with the saved layout if there is one: a floating
    // window shown and hidden again at once can reappear on GTK.
    LoadLayout();
    m_layout->Apply();
    m_fileCommands->InstallDropTargets(this);
    if (!m_pagesTimer.IsRunning()) m_pagesTimer.StartOnce(PAGES_LATEST_MS);
}

bool EditorFrame::HasPages() const { return m_propertiesFrame && m_propertiesFrame->HasPages(); }

void EditorFrame::BuildPages() {
    m_consoleFrame->ReleaseText();
    if (HasPages()) return;
    m_propertiesFrame->BuildPages();
    m_fileCommands->InstallDropTargets(m_propertiesFrame->GetNotebook());
}

EditorFrame::~EditorFrame() {
    m_pagesTimer.Stop();
    SavePlacement();
    SaveLayout();
    m_layout->UnInit();
    // The tree and the notebook show the image list until they are gone.
    if (ShaderTree* tree = GetShaderTree()) tree->SetImageList(nullptr);
    if (wxAuiNotebook* notebook = GetNotebook()) notebook->SetImageList(nullptr);
    // The views follow the document until they are gone, and so do the
    // command sets; the steps it holds go before the engine's resources do.
    // The preview canvas frees the resources as it goes: nothing may hold
    // one past it.
    m_document->resourcesReleasing.Emit();
    DestroyChildren();
    m_helpCommands.reset();
    m_shaderCommands.reset();
    m_viewCommands.reset();
    m_editCommands.reset();
    m_fileCommands.reset();
    m_resources.reset();
    Selection_Clear();
    m_recovery.reset();  // a clean exit leaves no recovery copy
    m_fileWatch.reset();
    m_document.reset();
}

void EditorFrame::CreateCommands() {
    EditorDocument* document = m_document.get();
    m_resources = std::make_unique<PreviewResources>(document, this);
    m_fileCommands =
        std::make_unique<FileCommands>(document, this, m_resources.get(), m_recovery.get(), m_fileWatch.get());
    m_editCommands = std::make_unique<EditCommands>(document);
    m_viewCommands = std::make_unique<ViewCommands>(this, this, m_resources.get());
    m_shaderCommands = std::make_unique<ShaderCommands>(document, this, m_resources.get(), m_fileWatch.get());
    m_helpCommands = std::make_unique<HelpCommands>(this);
}

void EditorFrame::CreateStatusFields() {
    wxStatusBar* bar = CreateStatusBar(eStatusField_Count, wxSTB_DEFAULT_STYLE);
    // Fields as wide as their longest text, with room for the field's frame
    // (and, in the last one, the window's size grip).
    auto fit = [bar](const char* longest) { return bar->GetTextExtent(longest).x + 24; };
    const int widths[eStatusField_Count] = {-1, 200, fit("FPS: 99999.99"),
                                            fit("fixed stages") + 24};
    SetStatusWidths(eStatusField_Count, widths);
    SetStatusText("", eStatusField_Shader);
    SetStatusText("FPS: N/A", eStatusField_Fps);
    UpdateStatusShader();
}
void EditorFrame::CreateDocking() {
    m_layout->AddDefaultHosts();
    // The windows sharing the preview's GL context are made (and destroyed)
    // before the canvas; they reach it through the link.
    IMainGLContext* mainContext = PreviewCanvas::IsDisplaySupported() ? &m_mainContext : nullptr;

    m_shadersFrame = new ShadersFrame(this, m_document.get(), m_imageList.get(),
                                      [this](wxMenu* menu) { AppendShaderCommands(menu); });
    m_consoleFrame = new ConsoleFrame(this, true);  // released with the pages
    m_propertiesFrame = new PropertiesFrame(this, m_document.get(), GetImageList(), mainContext);
    m_galleryFrame = new GalleryFrame(this, m_document.get(), mainContext);  // hidden until asked for
    m_layout->AddDockWindow(m_shadersFrame);
    m_layout->AddDockWindow(m_consoleFrame);
    m_layout->AddDockWindow(m_propertiesFrame);
    m_layout->AddDockWindow(m_galleryFrame);
    // The gallery follows the shaders window's filter, as the tree does.
    m_shadersFrame->GetFilterBox()->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        m_galleryFrame->SetFilter(m_shadersFrame->GetFilterBox()->GetValue());
        event.Skip();
    });

    CreatePreviewPane();
    m_layout->SetCentralPane(m_previewPane, PREVIEW_PANE_TITLE);

    const int left = m_layout->FindHost("LeftHost");
    m_layout->DockInto(m_shadersFrame, left);
    m_layout->DockInto(m_propertiesFrame, left);
    m_layout->SetHostArea(left, LEFT_HOST_AREA);
    m_layout->SetHostArea(m_layout->FindHost("BottomHost"), BOTTOM_HOST_AREA);
    const int right = m_layout->FindHost("RightHost");
    m_layout->DockInto(m_galleryFrame, right);
    m_layout->SetHostArea(right, RIGHT_HOST_AREA);
    m_viewCommands->UpdateGallerySettings();
}

void EditorFrame::CreatePreviewPane() {
    if (PreviewCanvas::IsDisplaySupported()) {
        PreviewCanvas* canvas = new PreviewCanvas(this, m_document.get());
        m_previewCanvas = canvas;
        m_mainContext.SetTarget(canvas);
        canvas->SetFpsListener([this](float fps) { SetFps(fps); });
        canvas->SetStartListener([this] { UpdateStatusShader(); });
        // Made from a timer rather than here, inside the canvas's paint.
        canvas->SetFirstFrameListener([this] { m_pagesTimer.StartOnce(1); });
        m_previewPane = canvas;
        return;
    }
    CConsole::GetInstance()->PrintError(
        "The display offers no OpenGL (RGBA, double-buffered): the shader preview is not available.\n");
    // The canvas's place, in its clear colour.
    wxPanel* placeholder = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER,
                                       PREVIEW_PANE_TITLE);
    placeholder->SetBackgroundColour(wxColour(127, 127, 127));
    m_previewPane = placeholder;
}


ShaderTree* EditorFrame::GetShaderTree() const {
    return m_shadersFrame ? m_shadersFrame->GetTree() : nullptr;
}

wxAuiNotebook* EditorFrame::GetNotebook() const {
    return m_propertiesFrame ? m_propertiesFrame->GetNotebook() : nullptr;
}

DockWindow* EditorFrame::GetToggledWindow(int id) const {
    switch (id) {
        case ID_TOGGLE_SHADERS: return m_shadersFrame;
        case ID_TOGGLE_PROPERTIES: return m_propertiesFrame;
        case ID_TOGGLE_CONSOLE: return m_consoleFrame;
        case ID_TOGGLE_GALLERY: return m_galleryFrame;
        default: return nullptr;
    }
}

void EditorFrame::AppendShaderCommands(wxMenu* menu) const { m_shaderCommands->AppendTo(menu); }

void EditorFrame::OnNotebookPageChanged(wxBookCtrlEvent& event) {
    if (m_propertiesFrame) m_propertiesFrame->PageChanged(event.GetSelection());
    event.Skip();
}

// ---- title, status bar and refresh ---------------------------------------------

void EditorFrame::SetCurrentFile(const wxString& path) {
    // Reset (New, Open) has named it already, with the format it was read in.
    if (path != m_document->GetPath()) m_document->SetPath(path);
    UpdateTitle();
}

void EditorFrame::UpdateTitle() {
    const wxString& path = GetCurrentFile();
    const wxString mark = IsModified() ? "*" : "";
    SetTitle(path.empty() ? wxString(EDITOR_TITLE) : wxString::Format("%s - %s%s", EDITOR_TITLE, mark, path));
}

const wxString& EditorFrame::GetCurrentFile() const { return m_document->GetPath(); }

void EditorFrame::SetModified(bool modified) {
    if (modified)
        m_document->InvalidateSavePoint();
    else
        m_document->Saved(m_document->GetPath());
}

bool EditorFrame::IsModified() const { return m_document->IsModified(); }

// The frame follows the document: menus, pages and status bar after each
// change of the selection; the notebook page with each step (the tree,
// the preview and the Edit menu follow on their own).
void EditorFrame::ConnectDocument() {
    std::vector<ScopedConnection>& c = m_connections;
    c.push_back(m_document->selectionChanged.Connect([this] { RefreshAll(); }));
    c.push_back(m_document->modifiedChanged.Connect([this](bool) { UpdateTitle(); }));
    c.push_back(m_document->pathChanged.Connect([this] { UpdateTitle(); }));
    c.push_back(m_document->shaderRenamed.Connect([this](CShader*, const std::string&) { UpdateStatusShader(); }));
    c.push_back(m_document->captureView.Connect([this](editView_t* view) {
        if (wxAuiNotebook* notebook = GetNotebook()) view->page = notebook->GetSelection();
    }));
    c.push_back(m_document->restoreView.Connect([this](const editView_t& view) {
        wxAuiNotebook* notebook = GetNotebook();
        if (notebook && view.page >= 0 && static_cast<size_t>(view.page) < notebook->GetPageCount())
            notebook->SetSelection(static_cast<size_t>(view.page));
    }));
}

void EditorFrame::SetFps(float fps) {
    // Too few frames drawn for a rate (the preview draws only on change):
    // no number rather than the statistics' placeholder.
    if (fps >= FRAMESTATS_NO_RATE) {
        SetStatusText("FPS: N/A", eStatusField_Fps);
        return;
    }
    // Written without the process locale: always a full stop.
    SetStatusText("FPS: " + wxString::FromCDouble(fps, 2), eStatusField_Fps);
}

void EditorFrame::UpdateStatusShader() {
    const CShader* shader = g_selectedShader;
    SetStatusText(shader ? EngineText_ToWx(shader->GetName()) : wxString(EDITOR_NO_SHADER),
                  eStatusField_Shader);
    // The preview's choice (CShader::SelectActiveStages).
    const bool glsl = shader && shader->m_numGLSLStages > 0 && CShader::IsGLSLUsable();
    SetStatusText(!shader ? "" : glsl ? "GLSL stages" : "fixed stages", eStatusField_Stages);
}

void EditorFrame::ShowStatusMessage(const wxString& text) { SetStatusText(text, eStatusField_Message); }

void EditorFrame::RebuildShaderList() {
    if (ShaderTree* tree = GetShaderTree()) tree->Rebuild();
}

void EditorFrame::RefreshAll() {
    if (m_previewCanvas) m_previewCanvas->RequestFrame();
    if (m_shaderCommands) m_shaderCommands->UpdateState();
    if (m_propertiesFrame) m_propertiesFrame->ShowSelection();
    UpdateStatusShader();
}
