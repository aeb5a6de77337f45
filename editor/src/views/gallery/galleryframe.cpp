// The "Shader Gallery" dock window: the list of tiles (document order,
// filtered), the document's signals, the drawing slices and the pick.
//
// Sections: construction, the list, the document, drawing, picking.
#include "views/gallery/galleryframe.h"

#include <wx/scrolbar.h>
#include <wx/sizer.h>

#include "common/canvaspacing.h"
#include "doc/document.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "views/gallery/gallerycanvas.h"
#include "views/gallery/gallerytiles.h"
#include "common/mainglcontext.h"
#include "doc/selection.h"

namespace {
constexpr int RETRY_MS = 100;  // the main canvas has not started its renderer yet

}  // namespace

// ---- construction ---------------------------------------------------------------

GalleryFrame::GalleryFrame(wxWindow* parent, EditorDocument* document, IMainGLContext* mainContext)
    : DockWindow(parent, "Shader Gallery", wxPoint(96, 96), wxSize(312, 480), "Gallery Frame"),
      m_document(document),
      m_mainContext(mainContext),
      m_tiles(std::make_unique<GalleryTiles>(TILE_SIZE, TILE_BUDGET)),
      m_sliceTimer(this, wxID_ANY),
      m_animateTimer(this, wxID_ANY) {
    Hide();  // shown from the View menu, or by a layout file that names it shown
    wxPanel* client = new wxPanel(this, wxID_ANY);
    wxScrollBar* scrollBar = new wxScrollBar(client, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    m_canvas = new GalleryCanvas(client, m_tiles.get(), scrollBar, mainContext);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_canvas, 1, wxEXPAND);
    row->Add(scrollBar, 0, wxEXPAND);
    client->SetSizer(row);
    SetClient(client);
    const int rate = Canvas_RefreshRate(parent);
    m_animatePeriodMs = 1000.0 / (rate > 0 ? rate : 60);
    Bind(wxEVT_TIMER, &GalleryFrame::OnSliceTimer, this, m_sliceTimer.GetId());
    Bind(wxEVT_TIMER, &GalleryFrame::OnAnimateTimer, this, m_animateTimer.GetId());
    m_canvas->SetViewListener([this] { ViewChanged(); });
    m_canvas->SetPickListener([this](CShader* shader) { Pick(shader); });
    ConnectDocument();
    RebuildList();
}

GalleryFrame::~GalleryFrame() {
    m_sliceTimer.Stop();
    m_animateTimer.Stop();
    m_connections.clear();
    m_canvas->SetViewListener(nullptr);
    m_canvas->SetPickListener(nullptr);
    // The textures belong to the main context.
    WithMainContext([this] { m_tiles->Release(); });
}

// ---- the list -------------------------------------------------------------------

void GalleryFrame::RebuildList() {
    std::vector<CShader*> shaders;
    const CShaderManager* manager = CShaderManager::GetInstance();
    for (unsigned i = 0; i < manager->GetShaderCount(); ++i) {
        CShader* shader = manager->GetShader(i);
        if (shader->m_name.empty() || shader->m_name[0] == '$') continue;  // built in, not the file's
        if (m_filter.Passes(shader->m_name)) shaders.push_back(shader);
    }
    m_canvas->SetShaders(shaders);
}

void GalleryFrame::SetFilter(const wxString& text) {
    if (m_filter.Set(text)) RebuildList();
}

void GalleryFrame::SetSettings(const gallerySettings_t& settings) {
    m_tiles->SetSettings(settings);
    ArmSlice();
}

void GalleryFrame::ResourcesChanged() {
    m_tiles->InvalidateAll();
    ArmSlice();
}

void GalleryFrame::SetAnimate(bool on) {
    m_tiles->SetAnimate(on);
    if (!on) m_animateTimer.Stop();
    ViewChanged();
}

// ---- the document ---------------------------------------------------------------

void GalleryFrame::ConnectDocument() {
    EditorDocument& d = *m_document;
    auto listChanged = [this] { RebuildList(); };
    m_connections.push_back(d.shaderChanged.Connect([this](CShader* shader) {
        m_tiles->Invalidate(shader);
        ArmSlice();
    }));
    // Stages added or removed by a command (undo and redo say shaderChanged too).
    m_connections.push_back(d.stagesChanged.Connect([this](CShader* shader) {
        m_tiles->Invalidate(shader);
        ArmSlice();
    }));
    m_connections.push_back(d.shaderAdded.Connect([listChanged](CShader*, unsigned) { listChanged(); }));
    m_connections.push_back(d.shaderRemoved.Connect([this](CShader* shader, const std::string&) {
        m_tiles->Forget(shader);
        RebuildList();
    }));
    m_connections.push_back(d.shaderRenamed.Connect([listChanged](CShader*, const std::string&) { listChanged(); }));
    m_connections.push_back(d.contentReplaced.Connect([this] {
        m_tiles->ForgetAll();
        RebuildList();
    }));
    m_connections.push_back(d.selectionChanged.Connect([this] { m_canvas->Refresh(false); }));
    m_connections.push_back(d.resourcesReplaced.Connect([this] { ResourcesChanged(); }));
}

// ---- drawing --------------------------------------------------------------------

void GalleryFrame::ViewChanged() {
    m_tiles->SetVisible(m_canvas->VisibleShaders());
    ArmSlice();
    if (m_tiles->GetAnimate() && !m_animateTimer.IsRunning() && m_canvas->CanDraw())
        m_animateTimer.StartOnce(static_cast<int>(m_animatePeriodMs));
}

bool GalleryFrame::HasWork() const { return m_tiles->HasWork(); }

bool GalleryFrame::IsSettled() const { return !m_canvas->CanDraw() || !m_tiles->HasWork(); }

void GalleryFrame::ArmSlice() {
    if (!m_sliceTimer.IsRunning() && m_tiles->HasWork() && m_canvas->CanDraw()) m_sliceTimer.StartOnce(1);
}

bool GalleryFrame::WithMainContext(const std::function<void()>& work) {
    return m_mainContext && m_mainContext->WithContext(work);
}

void GalleryFrame::OnSliceTimer(wxTimerEvent&) {
    if (!m_canvas->CanDraw()) return;  // shown again, its paint asks anew
    int drawn = 0;
    if (!WithMainContext([&] { drawn = m_tiles->DrawSlice(SLICE_MS); }) || drawn == 0) {
        if (m_tiles->HasWork()) m_sliceTimer.StartOnce(RETRY_MS);
        return;
    }
    m_canvas->Refresh(false);
    if (m_tiles->HasWork()) m_sliceTimer.StartOnce(1);
}

// Moving tiles in view are drawn again a display refresh apart, only those,
// and only while one is in view.
void GalleryFrame::OnAnimateTimer(wxTimerEvent&) {
    if (!m_tiles->GetAnimate() || !m_canvas->CanDraw() || !m_tiles->MarkMoving()) return;
    ArmSlice();
    m_animateTimer.StartOnce(static_cast<int>(m_animatePeriodMs));
}

bool GalleryFrame::ReadTilePixels(const CShader* shader, std::vector<unsigned char>& pixels) {
    bool read = false;
    if (!m_tiles->IsCurrent(shader)) return false;
    WithMainContext([&] { read = m_tiles->ReadPixels(shader, pixels); });
    return read;
}

// ---- picking ----------------------------------------------------------------------

// What a double click on the shader's item in the tree does.
void GalleryFrame::Pick(CShader* shader) {
    if (shader == g_selectedShader) return;
    Selection_SetShader(shader);
    m_document->SelectionChanged();
}
