// The preview canvas: its GL context, the frame drawn from the timer (the
// picture itself is CPreviewScene's), resizing, mouse drags, the re-attach
// rule and the resource resets of New, Open and Reload Resources.
//
// Sections: construction, drawing, timer and visibility, mouse, resources.
#include "previewcanvas.h"

#include <wx/dcclient.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "document/core/console.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shaderstageglsl.h"
#include "editorids.h"
#include "engineresources.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/renderstate.h"
#include "selection.h"
#include "texturepreviewcanvas.h"

namespace {
const int GL_ATTRIBUTES[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, 0};
constexpr int REDRAW_MS = 1;           // while visible: as often as the event loop allows
constexpr int HIDDEN_CHECK_MS = 250;   // while hidden: only looks whether it is shown again
const char* const CANVAS_NAME = "Main GL Canvas";
}  // namespace

// ---- construction ----------------------------------------------------------------

bool PreviewCanvas::IsDisplaySupported() {
    // On a display without GLX the toolkit asserts while asking for its
    // version; the answer (no) is all that matters here.
    const wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    const bool supported = wxGLCanvas::IsDisplaySupported(GL_ATTRIBUTES);
    wxSetAssertHandler(handler);
    return supported;
}

PreviewCanvas::PreviewCanvas(wxWindow* parent)
    : wxGLCanvas(parent, ID_PREVIEW_CANVAS, GL_ATTRIBUTES, wxDefaultPosition, wxDefaultSize, 0, CANVAS_NAME),
      m_timer(this, ID_PREVIEW_CANVAS) {
    g_canvasMain = this;
    m_context = std::make_unique<wxGLContext>(this);
    if (!m_context->IsOK()) {
        m_context.reset();
        CConsole::GetInstance()->PrintError("Unable to create the OpenGL context: the preview draws nothing.\n");
    }
    Bind(wxEVT_PAINT, &PreviewCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &PreviewCanvas::OnSize, this);
    Bind(wxEVT_ERASE_BACKGROUND, &PreviewCanvas::OnEraseBackground, this);
    Bind(wxEVT_TIMER, &PreviewCanvas::OnTimer, this, ID_PREVIEW_CANVAS);
    Bind(wxEVT_SHOW, &PreviewCanvas::OnShow, this);
    for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MIDDLE_DOWN,
                             wxEVT_MIDDLE_UP, wxEVT_MOTION})
        Bind(type, &PreviewCanvas::OnMouse, this);
    m_topWindow = wxGetTopLevelParent(parent);
    if (m_topWindow) m_topWindow->Bind(wxEVT_ICONIZE, &PreviewCanvas::OnIconize, this);
    ResetView();
    m_timer.StartOnce(REDRAW_MS);
}

PreviewCanvas::~PreviewCanvas() {
    m_timer.Stop();
    // The GL objects go while their context exists (the window is still
    // there); the exit handler then finds the managers empty. The texture
    // page's preview, destroyed after this canvas, lets go of its texture
    // first: it would otherwise release a freed texture.
    if (g_texturePreviewCanvas) g_texturePreviewCanvas->SetTexture(nullptr);
    if (m_initialized && m_context && SetCurrent(*m_context)) {
        CRenderState::GetInstance()->SetContext(0);
        EngineResources_Release();
    }
    if (m_topWindow) m_topWindow->Unbind(wxEVT_ICONIZE, &PreviewCanvas::OnIconize, this);
    if (g_canvasMain == this) g_canvasMain = nullptr;
}

void PreviewCanvas::ResetView() {
    m_left = m_right = m_middle = false;
    m_scene.ResetCamera();
    m_placement = previewPlacement_t();
}

void PreviewCanvas::SetPrimitive(const wxString& name) {
    m_primitiveName = name;
    m_scene.SetModelName(name.utf8_string());
}

void PreviewCanvas::LoadModel() {
    m_scene.LoadModel();
    // A new instance has no shader of the selection yet.
    m_reattach = true;
}

void PreviewCanvas::ReleaseModel() { m_scene.FreeModel(); }

void PreviewCanvas::SetUseGLSL(bool on) {
    m_useGLSL = on;
    CRenderState::GetInstance()->SetUseGLSL(on);
}

// ---- drawing --------------------------------------------------------------------

bool PreviewCanvas::IsVisible() const {
    const wxTopLevelWindow* top = wxDynamicCast(m_topWindow, wxTopLevelWindow);
    return IsShownOnScreen() && !(top && top->IsIconized());
}

void PreviewCanvas::Draw() {
    if (!CanDraw() || !SetCurrent(*m_context)) return;
    CRenderState::GetInstance()->SetContext(0);
    if (!m_initialized) StartRenderer();
    m_scene.Draw(ShaderToDraw(), m_placement);
    if (m_fpsListener) m_fpsListener(CRenderer::GetInstance()->GetFrameStats().m_currentFps);
    SwapBuffers();
    ++m_framesDrawn;
}

void PreviewCanvas::StartRenderer() {
    // A zero size would give the perspective no aspect and the render
    // targets no pixels.
    const wxSize size = GetClientSize();
    m_width = std::max(size.x, 1);
    m_height = std::max(size.y, 1);
    m_scene.Start(m_width, m_height, m_useGLSL);
    LoadModel();
    m_initialized = true;
}

CShader* PreviewCanvas::ShaderToDraw() {
    CShader* shader = CPreviewScene::ShaderOrDefault(g_selectedShader);
    if (g_selectedShader != m_lastDrawnShader || m_reattach) {
        m_reattach = false;
        m_lastDrawnShader = g_selectedShader;
        m_scene.AttachShader(shader);
    }
    return shader;
}

void PreviewCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Draw();
    UpdateTimer();
}

void PreviewCanvas::OnSize(wxSizeEvent& event) {
    event.Skip();
    if (!CanDraw() || !SetCurrent(*m_context)) return;
    CRenderState::GetInstance()->SetContext(0);
    const wxSize size = GetClientSize();
    m_width = std::max(size.x, 1);
    m_height = std::max(size.y, 1);
    m_scene.Resize(m_width, m_height);
    // Screen-size uniforms follow the window.
    if (g_selectedShaderStageGLSL) g_selectedShaderStageGLSL->ResolveUniforms();
}

// ---- timer and visibility -----------------------------------------------------------

// The timer is armed again after each frame rather than repeating: a
// repeating 1 ms timer whose frame takes longer than that is always due, and
// the toolkit would never get to its lower-priority work (repainting the
// other windows, idle handling). So there is at least 1 ms between frames.
void PreviewCanvas::OnTimer(wxTimerEvent&) {
    ++m_timerTicks;
    Draw();
    m_timer.StartOnce(IsVisible() ? REDRAW_MS : HIDDEN_CHECK_MS);
}

// A hidden preview draws nothing, so its timer only checks now and then
// whether the canvas is on screen again (no event reports every way of
// becoming visible: a parent shown, the frame restored, a pane laid out).
void PreviewCanvas::UpdateTimer() {
    const int wanted = IsVisible() ? REDRAW_MS : HIDDEN_CHECK_MS;
    if (!m_timer.IsRunning() || m_timer.GetInterval() != wanted) m_timer.StartOnce(wanted);
}

void PreviewCanvas::OnShow(wxShowEvent& event) {
    event.Skip();
    UpdateTimer();
}

void PreviewCanvas::OnIconize(wxIconizeEvent& event) {
    event.Skip();
    UpdateTimer();
}

// ---- mouse --------------------------------------------------------------------------

void PreviewCanvas::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN) {
        (type == wxEVT_LEFT_DOWN ? m_left : type == wxEVT_RIGHT_DOWN ? m_right : m_middle) = true;
        m_smoother.ClearRing();
        if (type == wxEVT_LEFT_DOWN) event.Skip();  // focus and the toolkit's own handling
        return;
    }
    if (type == wxEVT_LEFT_UP) m_left = false;
    else if (type == wxEVT_RIGHT_UP) m_right = false;
    else if (type == wxEVT_MIDDLE_UP) m_middle = false;
    if (type != wxEVT_MOTION) return;
    float sx = 0.0f, sy = 0.0f;
    if (m_smoother.Move(event.GetX(), event.GetY(), sx, sy)) ApplyDrag(sx, sy, event);
}

// The first rule that matches moves the model (3D) or the panel (2D).
void PreviewCanvas::ApplyDrag(float sx, float sy, const wxMouseEvent& event) {
    const bool shift = event.ShiftDown(), ctrl = event.ControlDown();
    previewPlacement_t& p = m_placement;
    if (m_scene.GetInstance()) {
        if (m_middle || (m_left && shift)) {
            p.position.z += sy;
        } else if (m_right || (m_left && ctrl)) {
            p.position.x += sx;
            p.position.y += sy;
        } else if (m_left) {
            p.rotation.x += sy;
            p.rotation.y += sx;
        }
    } else if (m_right || (m_left && ctrl)) {
        p.quadPositionOffset[0] += sx;
        p.quadPositionOffset[1] += sy;
    } else if (m_left) {
        p.quadSizeOffset[0] += sx;
        p.quadSizeOffset[1] += sy;
    }
}

// ---- resources ------------------------------------------------------------------------

void PreviewCanvas::ResetResources() { ReplaceResources(false); }

void PreviewCanvas::ReloadResources() { ReplaceResources(true); }

void PreviewCanvas::ReplaceResources(bool reload) {
    // The GL objects belong to this context: once the renderer has run they
    // are freed in it, even while the canvas is hidden. Before that there
    // are none, and the managers are reset without GL.
    const bool gl = m_context && (m_initialized || IsVisible()) && SetCurrent(*m_context);
    if (gl) CRenderState::GetInstance()->SetContext(0);
    EngineResources_Replace(reload, gl, m_width, m_height);
    m_reattach = true;
}
