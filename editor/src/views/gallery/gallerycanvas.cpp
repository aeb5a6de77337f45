// The gallery canvas: grid layout, scrolling, picking, and the draw (the
// tiles' textures, the frame of the edited shader, the names from a glyph
// texture made with the toolkit's font). GL state switches go through the
// render-state cache; the clear, matrices and quads are plain GL.
//
// Sections: construction, layout and scrolling, events, drawing.
#include "views/gallery/gallerycanvas.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>

#include <algorithm>

#include "common/canvaspacing.h"
#include "document/core/console.h"
#include "document/shader/shader.h"
#include "views/gallery/gallerytiles.h"
#include "common/mainglcontext.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/renderstate.h"
#include "doc/selection.h"

namespace {
constexpr int GALLERY_RS_CONTEXT = 2;  // render-state record of this canvas
constexpr int FIRST_GLYPH = 32, GLYPH_COUNT = 95;  // printable ASCII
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

// s0..s1 across, t0 at the top edge, t1 at the bottom.
void TexturedQuad(float x, float y, float w, float h, float s0, float s1, float t0, float t1) {
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2f(x, y);
    glTexCoord2f(s0, t1);
    glVertex2f(x, y + h);
    glTexCoord2f(s1, t1);
    glVertex2f(x + w, y + h);
    glTexCoord2f(s1, t0);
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
      m_mainContext(mainContext) {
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

GalleryCanvas::~GalleryCanvas() {
    // The glyph texture is a shared object: deleted in the main context
    // while it exists (it is released with the context otherwise).
    if (m_glyphTexture && m_context && CanDraw() && SetCurrent(*m_context)) {
        CRenderState::GetInstance()->ForgetTexture(m_glyphTexture);
        glDeleteTextures(1, &m_glyphTexture);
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

// ---- layout and scrolling -------------------------------------------------------

int GalleryCanvas::CellWidth() const { return m_tiles->GetSize() + 2 * TILE_SPACING; }

int GalleryCanvas::CellHeight() const {
    const int nameHeight = m_glyphHeight > 0 ? m_glyphHeight : GetCharHeight();
    return m_tiles->GetSize() + nameHeight + 3 * TILE_SPACING;
}

int GalleryCanvas::Columns() const { return std::max(1, GetClientSize().x / CellWidth()); }

int GalleryCanvas::GetContentHeight() const {
    const int count = static_cast<int>(m_shaders.size());
    const int rows = (count + Columns() - 1) / Columns();
    return rows * CellHeight();
}

int GalleryCanvas::GetWheelStep() const { return CellHeight() / 2; }

void GalleryCanvas::SetShaders(const std::vector<CShader*>& shaders) {
    m_shaders = shaders;
    ScrollTo(m_scrollY);  // the grid may be shorter now
    ViewChanged();
}

void GalleryCanvas::ScrollTo(int y) {
    const int most = std::max(0, GetContentHeight() - GetClientSize().y);
    const int clamped = std::clamp(y, 0, most);
    UpdateScrollBar();
    if (clamped == m_scrollY) return;
    m_scrollY = clamped;
    if (m_scrollBar) m_scrollBar->SetThumbPosition(m_scrollY);
    ViewChanged();
}

void GalleryCanvas::UpdateScrollBar() {
    if (!m_scrollBar) return;
    const int page = std::max(1, GetClientSize().y);
    m_scrollBar->SetScrollbar(m_scrollY, page, std::max(page, GetContentHeight()), page);
}

void GalleryCanvas::ViewChanged() {
    Refresh(false);
    if (m_viewListener) m_viewListener();
}

std::vector<CShader*> GalleryCanvas::VisibleShaders() const {
    std::vector<CShader*> visible;
    const int columns = Columns(), cellHeight = CellHeight();
    const int firstRow = m_scrollY / cellHeight;
    const int lastRow = (m_scrollY + GetClientSize().y - 1) / cellHeight;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = 0; column < columns; ++column) {
            const size_t index = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
            if (index < m_shaders.size()) visible.push_back(m_shaders[index]);
        }
    return visible;
}

wxRect GalleryCanvas::TileRect(const CShader* shader) const {
    const auto found = std::find(m_shaders.begin(), m_shaders.end(), shader);
    if (found == m_shaders.end()) return wxRect();
    const int index = static_cast<int>(found - m_shaders.begin());
    const int columns = Columns();
    const int x = (index % columns) * CellWidth() + TILE_SPACING;
    const int y = (index / columns) * CellHeight() + TILE_SPACING - m_scrollY;
    return wxRect(x, y, m_tiles->GetSize(), m_tiles->GetSize());
}

CShader* GalleryCanvas::ShaderAt(const wxPoint& point) const {
    if (point.x < 0 || point.y < 0) return nullptr;
    const int column = point.x / CellWidth();
    if (column >= Columns()) return nullptr;
    const int y = point.y + m_scrollY;
    const size_t index = static_cast<size_t>(y / CellHeight()) * static_cast<size_t>(Columns()) +
                         static_cast<size_t>(column);
    if (index >= m_shaders.size()) return nullptr;
    // Within the picture or its name, not the spacing between cells.
    const int inX = point.x % CellWidth(), inY = y % CellHeight();
    if (inX < TILE_SPACING || inX >= CellWidth() - TILE_SPACING || inY < TILE_SPACING) return nullptr;
    return m_shaders[index];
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
    ScrollTo(m_scrollY);
    UpdateScrollBar();
    ViewChanged();
}

void GalleryCanvas::OnWheel(wxMouseEvent& event) {
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    ScrollTo(m_scrollY - event.GetWheelRotation() * GetWheelStep() / delta);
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
    MakeGlyphs();
    m_glInitialized = true;
}

// One row of the printable ASCII glyphs in the window's font, white, with
// the glyph's coverage as alpha.
void GalleryCanvas::MakeGlyphs() {
    wxBitmap probe(1, 1);
    wxMemoryDC dc(probe);
    dc.SetFont(GetFont().IsOk() ? GetFont() : *wxNORMAL_FONT);
    int width = 0;
    m_glyphHeight = dc.GetCharHeight();
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        m_glyphLeft[i] = width;
        m_glyphAdvance[i] = dc.GetTextExtent(wxString(static_cast<wxChar>(FIRST_GLYPH + i))).x;
        width += m_glyphAdvance[i] + 1;
    }
    m_glyphTextureWidth = width;
    wxBitmap bitmap(width, m_glyphHeight, 24);
    dc.SelectObject(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxWHITE);
    for (int i = 0; i < GLYPH_COUNT; ++i) dc.DrawText(wxString(static_cast<wxChar>(FIRST_GLYPH + i)), m_glyphLeft[i], 0);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(m_glyphHeight) * 4, 255);
    const unsigned char* rgb = image.GetData();
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(m_glyphHeight); ++i)
        pixels[i * 4 + 3] = rgb[i * 3];
    CRenderState* rs = CRenderState::GetInstance();
    glGenTextures(1, &m_glyphTexture);
    rs->BindTexture(GL_TEXTURE_2D, m_glyphTexture);
    rs->SetUnpackAlignment(1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, m_glyphHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

bool GalleryCanvas::Draw() {
    if (!CanDraw() || !MakeContext() || !SetCurrent(*m_context)) return false;
    if (!CRenderer::GetInstance()->IsInitialized()) return false;  // the main canvas starts it
    PrepareContext();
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
    for (const CShader* shader : VisibleShaders()) DrawTile(shader, TileRect(shader), shader == g_selectedShader);
    rs->BindTexture(GL_TEXTURE_2D, 0);
    ++m_frames;
    if (m_afterDraw) m_afterDraw();
    SwapBuffers();
    return true;
}

void GalleryCanvas::DrawTile(const CShader* shader, const wxRect& rect, bool edited) {
    CRenderState* rs = CRenderState::GetInstance();
    const float x = static_cast<float>(rect.x), y = static_cast<float>(rect.y);
    const float w = static_cast<float>(rect.width), h = static_cast<float>(rect.height);
    if (edited) {
        rs->EnableTexture2D(false);
        glColor3f(1.0f, 0.62f, 0.1f);
        Quad(x - FRAME_WIDTH, y - FRAME_WIDTH, w + 2 * FRAME_WIDTH, h + 2 * FRAME_WIDTH);
    }
    const GLuint texture = m_tiles->GetTexture(shader);
    rs->EnableTexture2D(texture != 0);
    if (texture) {
        glColor3f(1.0f, 1.0f, 1.0f);
        rs->BindTexture(GL_TEXTURE_2D, texture);
        TexturedQuad(x, y, w, h, 0.0f, 1.0f, 1.0f, 0.0f);  // the texture's first row is the picture's bottom
    } else {
        glColor3f(0.3f, 0.3f, 0.3f);
        Quad(x, y, w, h);
    }
    DrawName(shader->m_name.c_str(), rect.x + rect.width / 2, rect.GetBottom() + 1 + TILE_SPACING, rect.width);
}

// Centred under the tile; a name wider than the tile ends in "...". Bytes
// outside printable ASCII show as '?'.
void GalleryCanvas::DrawName(const char* name, int centreX, int top, int width) {
    if (!m_glyphTexture || m_glyphTextureWidth <= 0) return;
    auto glyph = [](char c) {
        const int code = static_cast<unsigned char>(c);
        return code >= FIRST_GLYPH && code < FIRST_GLYPH + GLYPH_COUNT ? code - FIRST_GLYPH : '?' - FIRST_GLYPH;
    };
    const int dots = 3 * m_glyphAdvance['.' - FIRST_GLYPH];
    std::vector<int> glyphs;
    int textWidth = 0;
    bool cut = false;
    for (const char* c = name; *c; ++c) {
        const int advance = m_glyphAdvance[glyph(*c)];
        if (textWidth + advance > width) {
            cut = true;
            while (!glyphs.empty() && textWidth + dots > width) {
                textWidth -= m_glyphAdvance[glyphs.back()];
                glyphs.pop_back();
            }
            break;
        }
        glyphs.push_back(glyph(*c));
        textWidth += advance;
    }
    if (cut)
        for (int i = 0; i < 3; ++i) {
            glyphs.push_back('.' - FIRST_GLYPH);
            textWidth += m_glyphAdvance['.' - FIRST_GLYPH];
        }
    CRenderState* rs = CRenderState::GetInstance();
    rs->EnableTexture2D(true);
    rs->BindTexture(GL_TEXTURE_2D, m_glyphTexture);
    glColor3f(0.9f, 0.9f, 0.9f);
    float x = static_cast<float>(centreX - textWidth / 2);
    const float textureWidth = static_cast<float>(m_glyphTextureWidth);
    for (int g : glyphs) {
        const float advance = static_cast<float>(m_glyphAdvance[g]);
        const float s0 = static_cast<float>(m_glyphLeft[g]) / textureWidth;
        TexturedQuad(x, static_cast<float>(top), advance, static_cast<float>(m_glyphHeight), s0,
                     s0 + advance / textureWidth, 0.0f, 1.0f);
        x += advance;
    }
}
