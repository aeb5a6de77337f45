// The texture preview canvas: context sharing, the held texture, and the
// draw (grey clear, one fitted quad). All GL state switches go through the
// render-state cache; the clear, matrices and quad are plain GL.
#include "views/pages/texturepreviewcanvas.h"

#include <GL/glew.h>
#include <wx/dcclient.h>

#include "common/canvaspacing.h"
#include "document/core/console.h"
#include "document/texture/texture.h"
#include "document/texture/texturemanager.h"
#include "common/editorids.h"
#include "common/mainglcontext.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/renderstate.h"

namespace {
constexpr int TEXTURE_PREVIEW_SIZE = 250;    // pixels, both sides
constexpr int TEXTURE_PREVIEW_RS_CONTEXT = 1;  // render-state record of this canvas

const int CANVAS_ATTRIBUTES[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, 0};

unsigned Pixels(int count) { return count > 0 ? static_cast<unsigned>(count) : 0u; }

struct fit_t {
    unsigned width, height;  // pixels
};

// The texture's size scaled into the canvas with its aspect kept (unsigned
// arithmetic, as the pixels are counted).
fit_t FitTexture(unsigned textureWidth, unsigned textureHeight, unsigned width, unsigned height) {
    if (textureHeight < textureWidth)
        return {width, textureWidth ? textureHeight * height / textureWidth : height};
    return {textureHeight ? textureWidth * width / textureHeight : width, height};
}
}  // namespace

TexturePreviewCanvas::TexturePreviewCanvas(wxWindow* parent, IMainGLContext* mainContext)
    : wxGLCanvas(parent, ID_TEXTURE_PREVIEW_CANVAS, CANVAS_ATTRIBUTES, wxDefaultPosition,
                 wxSize(TEXTURE_PREVIEW_SIZE, TEXTURE_PREVIEW_SIZE), 0, "Texture Preview Canvas"),
      m_mainContext(mainContext),
      m_timer([this] { OnTimer(); }) {
    Bind(wxEVT_SIZE, &TexturePreviewCanvas::OnSize, this);
    Bind(wxEVT_PAINT, &TexturePreviewCanvas::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});  // nothing erased: no flicker
    m_pacer.SetRefreshRate(Canvas_RefreshRate(parent));
    ArmTimer();  // the first frame is asked for
}

TexturePreviewCanvas::~TexturePreviewCanvas() {
    SetTexture(nullptr);
    m_timer.Stop();  // after SetTexture, which asks for a frame
}

void TexturePreviewCanvas::SetTexture(const char* name) {
    if (m_texture) m_texture->Release();
    m_texture = nullptr;
    // The texture may be freed next (New, Open, Reload) and its GL name
    // given to another texture; this context's cache would then think the
    // new one bound while GL still has the deleted one. The next draw
    // resets the record instead.
    m_glInitialized = false;
    RequestFrame();
    if (!name) return;
    m_texture = CTextureManager::GetInstance()->Load(name, true, false);
    if (m_texture) m_texture->AddRef();
}

bool TexturePreviewCanvas::CanDraw() const {
    // A canvas being moved between windows (floating or docking its dock
    // window) has no native window for a moment; GL must not be pointed at it.
    return IsShown() && GetParent() && GetParent()->IsShown() && IsShownOnScreen() && GetXWindow() != 0;
}

// Made at the first draw rather than with the canvas: the page is built
// before the main canvas, whose context this one shares, and GTK gives the
// canvas its native window only once it is shown.
bool TexturePreviewCanvas::MakeContext() {
    if (m_context) return true;
    if (m_contextFailed) return false;
    m_context = std::make_unique<wxGLContext>(this, m_mainContext ? m_mainContext->GetContext() : nullptr);
    if (m_context->IsOK()) return true;
    m_context.reset();
    m_contextFailed = true;
    CConsole::GetInstance()->PrintError("Unable to create the texture preview's GL context.\n");
    return false;
}

void TexturePreviewCanvas::OnSize(wxSizeEvent& event) {
    event.Skip();
    RequestFrame();
    if (!IsShown() || !GetParent() || !GetParent()->IsShown()) return;
    const wxSize size = GetClientSize();
    m_width = size.x;
    m_height = size.y;
    if (m_context && CanDraw() && SetCurrent(*m_context)) glViewport(0, 0, m_width, m_height);
}

void TexturePreviewCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (Draw()) ++m_framesPainted;
}

// Shown again, the canvas's picture may be gone; a frame the renderer was
// not ready for is tried again at the next refresh.
void TexturePreviewCanvas::OnTimer() {
    m_timer.Fired();
    const bool visible = CanDraw();
    if (visible && !m_wasVisible) m_pacer.Request();
    m_wasVisible = visible;
    if (visible && m_pacer.IsDue(Canvas_NowMs())) Draw();
    ArmTimer();
}

void TexturePreviewCanvas::RequestFrame() {
    m_pacer.Request();
    ArmTimer();
}

void TexturePreviewCanvas::ArmTimer() { m_timer.ArmWithin(m_pacer.NextDelay(Canvas_NowMs(), CanDraw())); }

// Without a main canvas (a display it could not use) this canvas starts the
// renderer on its own context, with the switches the main canvas would set.
void TexturePreviewCanvas::StartRendererAlone() {
    CRenderer* renderer = CRenderer::GetInstance();
    renderer->SetScreenSize(Pixels(m_width), Pixels(m_height));
    renderer->Init();
    CRenderState* rs = CRenderState::GetInstance();
    renderCapabilities_t caps = rs->GetCapabilities();
    caps.vertexBufferObject = false;  // the quad is drawn from client memory
    rs->SetCapabilities(caps);
    rs->SetUseGLSL(true);
}

// Selects this canvas's render-state record and, on the first draw or after
// the texture changed, resets it and the context's texture units.
void TexturePreviewCanvas::PrepareContext() {
    CRenderState* rs = CRenderState::GetInstance();
    if (rs->GetContextIndex() != TEXTURE_PREVIEW_RS_CONTEXT) rs->SetContext(TEXTURE_PREVIEW_RS_CONTEXT);
    if (m_glInitialized) return;
    rs->ResetToDefaults();
    rs->ResetTextureUnits();
    m_glInitialized = true;
}

bool TexturePreviewCanvas::Draw() {
    if (!CanDraw() || !MakeContext() || !SetCurrent(*m_context)) return false;
    CRenderer* renderer = CRenderer::GetInstance();
    if (!renderer->IsInitialized() && !m_mainContext) StartRendererAlone();
    if (!renderer->IsInitialized()) return false;  // the main canvas starts it at its first draw
    if (!m_glInitialized) Canvas_SwapWithoutWaiting();
    PrepareContext();
    const wxSize size = GetClientSize();
    m_width = size.x;
    m_height = size.y;
    glViewport(0, 0, m_width, m_height);
    glClearColor(0.25f, 0.25f, 0.25f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (m_texture) DrawTexture();
    ++m_frames;
    m_pacer.FrameDrawn(Canvas_NowMs());
    m_wasVisible = true;  // drawn, so shown: not again for being shown
    if (m_afterDraw) m_afterDraw();
    SwapBuffers();
    return true;
}

void TexturePreviewCanvas::DrawTexture() {
    CRenderState* rs = CRenderState::GetInstance();
    rs->SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    rs->SetBlend(true);
    rs->SetActiveTexture(GL_TEXTURE0_ARB);
    rs->EnableTexture2D(true);
    rs->EnableTextureCubeMap(m_texture->m_target == GL_TEXTURE_CUBE_MAP_ARB);
    glColor3f(1.0f, 1.0f, 1.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, m_width, m_height, 0.0, -1.0, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const fit_t fit = FitTexture(Pixels(m_texture->m_width), Pixels(m_texture->m_height), Pixels(m_width),
                                 Pixels(m_height));
    const float w = static_cast<float>(fit.width);
    const float h = static_cast<float>(fit.height);
    rs->BindTexture(m_texture->m_target, m_texture->m_glName);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, h);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(w, h);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(w, 0.0f);
    glEnd();
}
