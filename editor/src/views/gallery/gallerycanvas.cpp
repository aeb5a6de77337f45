// The gallery canvas: its context, the events (size, wheel, scroll bar,
// click) and the draw: the tiles' textures, the frame of the edited shader
// and the name labels. Geometry is GalleryGrid's, the names' pixels
// GalleryLabels'. GL state switches go through the render-state cache; the
// clear, matrices and quads are plain GL.
//
// Sections: construction, the grid, events, drawing.
#include "views/gallery/gallerycanvas.h"

#include <wx/dcclient.h>
#include <wx/scrolbar.h>

#include <algorithm>

#include "common/canvaspacing.h"
#include "common/mainglcontext.h"
#include "doc/selection.h"
#include "document/core/console.h"
#include "document/shader/shader.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/renderstate.h"
#include "views/gallery/gallerytiles.h"

namespace {
constexpr int GALLERY_RS_CONTEXT = 2;  // render-state record of this canvas
constexpr int FRAME_WIDTH = 3;  // pixels of the edited tile's frame
const int CANVAS_ATTRIBUTES[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, 0};

void Quad(float x, float y, float w, float h) {
    glBegin(GL_QUADS);
    glVertex2f(x, y);
    glVertex2f(x, y + h);
    glVertex2f(x + w, y + h);
    glVertex2f(x + w, y);
    glEnd();
}

// The whole texture over a rectangle; flipped: its first row at the bottom.
void TexturedQuad(const wxRect& rect, bool flipped) {
    const float x = static_cast<float>(rect.x), y = static_cast<float>(rect.y);
    const float w = static_cast<float>(rect.width), h = static_cast<float>(rect.height);
    const float top = flipped ? 1.0f : 0.0f, bottom = 1.0f - top;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, top);
    glVertex2f(x, y);
    glTexCoord2f(0.0f, bottom);
    glVertex2f(x, y + h);
    glTexCoord2f(1.0f, bottom);
    glVertex2f(x + w, y + h);
    glTexCoord2f(1.0f, top);
    glVertex2f(x + w, y);
    glEnd();
}
}  // namespace

// ---- construction ---------------------------------------------------------------

GalleryCanvas::GalleryCanvas(wxWindow* parent, GalleryTiles* tiles, wxScrollBar* scrollBar,
                             IMainGLContext* mainContext)
    : wxGLCanvas(parent, wxID_ANY, CANVAS_ATTRIBUTES, wxDefaultPosition, wxSize(300, 300), 0,
                 "Gallery Canvas"),
      m_tiles(tiles),
      m_scrollBar(scrollBar),
      m_mainContext(mainContext),
      m_labels(GetFont(), tiles->GetSize()),
      m_grid(tiles->GetSize(), m_labels.GetHeight()) {
    SyncViewSize();
    Bind(wxEVT_PAINT, &GalleryCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &GalleryCanvas::OnSize, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});  // nothing erased: no flicker
    Bind(wxEVT_MOUSEWHEEL, &GalleryCanvas::OnWheel, this);
    Bind(wxEVT_LEFT_DOWN, &GalleryCanvas::OnLeftDown, this);
    if (m_scrollBar)
        m_scrollBar->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent& event) { ScrollTo(event.GetPosition()); });
    if (m_scrollBar)
        m_scrollBar->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& event) { ScrollTo(event.GetPosition()); });
}

// The labels are shared objects: deleted with this canvas's context current
// when it can be, else the main canvas's.
GalleryCanvas::~GalleryCanvas() {
    if (m_labels.GetCount() == 0) return;
    if (m_context && CanDraw() && SetCurrent(*m_context)) {
        PrepareContext();
        m_labels.Release();
    } else if (m_mainContext) {
        m_mainContext->WithContext([this] { m_labels.Release(); });
    }
}

bool GalleryCanvas::CanDraw() const {
    // A canvas being moved between windows (docking) has no native window
    // for a moment; GL must not be pointed at it.
    return IsShownOnScreen() && GetXWindow() != 0;
}

bool GalleryCanvas::MakeContext() {
    if (m_context) return true;
    wxGLContext* shared = m_mainContext ? m_mainContext->GetContext() : nullptr;
    if (m_contextFailed || !shared) return false;
    m_context = std::make_unique<wxGLContext>(this, shared);
    if (m_context->IsOK()) return true;
    m_context.reset();
    m_contextFailed = true;
    CConsole::GetInstance()->PrintError("Unable to create the shader gallery's GL context.\n");
    return false;
}

// ---- the grid -------------------------------------------------------------------

void GalleryCanvas::SetShaders(const std::vector<CShader*>& shaders) {
    m_shaders = shaders;
    m_grid.SetCount(m_shaders.size());
    ScrollTo(m_grid.GetScrollY());  // the grid may be shorter now
    ViewChanged();
}

void GalleryCanvas::ScrollTo(int y) {
    SyncViewSize();
    const bool moved = m_grid.ScrollTo(y);
    UpdateScrollBar();
    if (!moved) return;
    if (m_scrollBar) m_scrollBar->SetThumbPosition(m_grid.GetScrollY());
    ViewChanged();
}

void GalleryCanvas::UpdateScrollBar() {
    if (!m_scrollBar) return;
    const int page = std::max(1, GetClientSize().y);
    m_scrollBar->SetScrollbar(m_grid.GetScrollY(), page, std::max(page, m_grid.GetContentHeight()), page);
}

void GalleryCanvas::ViewChanged() {
    Refresh(false);
    if (m_viewListener) m_viewListener();
}

std::vector<CShader*> GalleryCanvas::VisibleShaders() const {
    size_t first = 0, last = 0;
    m_grid.VisibleRange(&first, &last);
    return std::vector<CShader*>(m_shaders.begin() + static_cast<std::ptrdiff_t>(first),
                                 m_shaders.begin() + static_cast<std::ptrdiff_t>(last));
}

size_t GalleryCanvas::IndexOf(const CShader* shader) const {
    const auto found = std::find(m_shaders.begin(), m_shaders.end(), shader);
    return found == m_shaders.end() ? GalleryGrid::NONE : static_cast<size_t>(found - m_shaders.begin());
}

wxRect GalleryCanvas::TileRect(const CShader* shader) const { return m_grid.TileRect(IndexOf(shader)); }

wxRect GalleryCanvas::LabelRect(const CShader* shader) const { return m_grid.LabelRect(IndexOf(shader)); }

CShader* GalleryCanvas::ShaderAt(const wxPoint& point) const {
    const size_t index = m_grid.IndexAt(point);
    return index == GalleryGrid::NONE ? nullptr : m_shaders[index];
}

// ---- events ---------------------------------------------------------------------

// Shown again (no size event when the size stayed), the tiles in view may
// have gone out of date meanwhile: the listener looks.
void GalleryCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Draw();
    if (m_viewListener) m_viewListener();
}

void GalleryCanvas::OnSize(wxSizeEvent& event) {
    event.Skip();
    ScrollTo(m_grid.GetScrollY());
    UpdateScrollBar();
    ViewChanged();
}

void GalleryCanvas::OnWheel(wxMouseEvent& event) {
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    ScrollTo(m_grid.GetScrollY() - event.GetWheelRotation() * GetWheelStep() / delta);
}

void GalleryCanvas::OnLeftDown(wxMouseEvent& event) {
    event.Skip();  // focus
    CShader* shader = ShaderAt(event.GetPosition());
    if (shader && m_pickListener) m_pickListener(shader);
}

// ---- drawing --------------------------------------------------------------------

void GalleryCanvas::PrepareContext() {
    CRenderState* rs = CRenderState::GetInstance();
    if (rs->GetContextIndex() != GALLERY_RS_CONTEXT) rs->SetContext(GALLERY_RS_CONTEXT);
    if (m_glInitialized) return;
    rs->ResetToDefaults();
    rs->ResetTextureUnits();
    Canvas_SwapWithoutWaiting();
    m_glInitialized = true;
}

bool GalleryCanvas::Draw() {
    if (!CanDraw() || !MakeContext() || !SetCurrent(*m_context)) return false;
    if (!CRenderer::GetInstance()->IsInitialized()) return false;  // the main canvas starts it
    PrepareContext();
    SyncViewSize();
    const wxSize size = GetClientSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.16f, 0.16f, 0.16f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, size.x, size.y, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    CRenderState* rs = CRenderState::GetInstance();
    rs->SetActiveTexture(GL_TEXTURE0_ARB);
    rs->SetDepthTest(false);
    rs->SetLighting(false);
    rs->SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    rs->SetBlend(true);
    size_t first = 0, last = 0;
    m_grid.VisibleRange(&first, &last);
    for (size_t index = first; index < last; ++index) DrawTile(m_shaders[index], index);
    TrimLabels(VisibleShaders());
    rs->BindTexture(GL_TEXTURE_2D, 0);
    ++m_frames;
    if (m_afterDraw) m_afterDraw();
    SwapBuffers();
    return true;
}

void GalleryCanvas::DrawTile(const CShader* shader, size_t index) {
    CRenderState* rs = CRenderState::GetInstance();
    const wxRect rect = m_grid.TileRect(index);
    if (shader == g_selectedShader) {
        rs->EnableTexture2D(false);
        glColor3f(1.0f, 0.62f, 0.1f);
        Quad(static_cast<float>(rect.x - FRAME_WIDTH), static_cast<float>(rect.y - FRAME_WIDTH),
             static_cast<float>(rect.width + 2 * FRAME_WIDTH), static_cast<float>(rect.height + 2 * FRAME_WIDTH));
    }
    const GLuint texture = m_tiles->GetTexture(shader);
    rs->EnableTexture2D(texture != 0);
    if (texture) {
        glColor3f(1.0f, 1.0f, 1.0f);
        rs->BindTexture(GL_TEXTURE_2D, texture);
        TexturedQuad(rect, true);  // the texture's first row is the picture's bottom
    } else {
        glColor3f(0.3f, 0.3f, 0.3f);
        Quad(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
             static_cast<float>(rect.height));
    }
    DrawLabel(shader, m_grid.LabelRect(index));
}

// Made at the tile's first frame and again only after a rename.
void GalleryCanvas::DrawLabel(const CShader* shader, const wxRect& rect) {
    const GLuint texture = m_labels.Get(shader, shader->m_name);
    if (!texture) return;
    CRenderState* rs = CRenderState::GetInstance();
    rs->EnableTexture2D(true);
    rs->BindTexture(GL_TEXTURE_2D, texture);
    glColor3f(0.9f, 0.9f, 0.9f);
    TexturedQuad(rect, false);
}

void GalleryCanvas::TrimLabels(const std::vector<CShader*>& visible) {
    m_labels.Trim([&](const CShader* shader) {
        return m_tiles->GetTexture(shader) != 0 || std::find(visible.begin(), visible.end(), shader) != visible.end();
    });
}
