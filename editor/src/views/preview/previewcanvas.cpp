// The preview canvas: its GL context, the frame drawn from the paced timer
// (the picture itself is CPreviewScene's), resizing, mouse drags, the
// re-attach rule and the resource resets of New, Open and Reload Resources.
//
// Sections: construction, drawing, timer and pacing, mouse, resources.
#include "views/preview/previewcanvas.h"

#include <wx/dcclient.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>

#include "common/canvaspacing.h"
#include "document/core/console.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shaderanimation.h"
#include "document/shader/shaderstageglsl.h"
#include "common/editorids.h"
#include "doc/engineresources.h"
#include "platform/glx/glxconfig.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/renderstate.h"
#include "doc/document.h"
#include "doc/selection.h"

namespace {
const int GL_ATTRIBUTES[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, 0};
const char* const CANVAS_NAME = "Main GL Canvas";

// Whether the current context's window buffers match the off-screen target
// (colour 8 bits a channel with alpha, depth 24, no stencil), so that a
// frame drawn into them is the target's picture to the pixel. Asked before
// the renderer binds its target.
bool WindowMatchesTarget() {
    GLint bits[6] = {};
    const GLenum names[6] = {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS, GL_ALPHA_BITS, GL_DEPTH_BITS, GL_STENCIL_BITS};
    for (int i = 0; i < 6; ++i) glGetIntegerv(names[i], &bits[i]);
    return bits[0] == 8 && bits[1] == 8 && bits[2] == 8 && bits[3] == 8 && bits[4] == 24 && bits[5] == 0;
}

// The window takes the off-screen target's buffers where the display has
// them (frames then go straight into it); otherwise any RGBA, double-buffered
// visual (GL_ATTRIBUTES), and every frame goes through the target.
wxGLAttributes CanvasAttributes() {
    wxGLAttributes attributes;
    attributes.PlatformDefaults();
    int targetLike[2] = {};
    if (GlxConfig_TargetLikeAttributes(wxGetX11Display(), targetLike)) {
        attributes.AddAttribute(targetLike[0]);
        attributes.AddAttribute(targetLike[1]);
    } else {
        attributes.RGBA().DoubleBuffer();
    }
    attributes.EndList();
    return attributes;
}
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

PreviewCanvas::PreviewCanvas(wxWindow* parent, EditorDocument* document)
    : wxGLCanvas(parent, CanvasAttributes(), ID_PREVIEW_CANVAS, wxDefaultPosition, wxDefaultSize, 0, CANVAS_NAME),
      m_timer([this] { OnTimer(); }) {
    m_context = std::make_unique<wxGLContext>(this);
    if (!m_context->IsOK()) {
        m_context.reset();
        CConsole::GetInstance()->PrintError("Unable to create the OpenGL context: the preview draws nothing.\n");
    }
    Bind(wxEVT_PAINT, &PreviewCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &PreviewCanvas::OnSize, this);
    Bind(wxEVT_ERASE_BACKGROUND, &PreviewCanvas::OnEraseBackground, this);
    Bind(wxEVT_SHOW, &PreviewCanvas::OnShow, this);
    for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MIDDLE_DOWN,
                             wxEVT_MIDDLE_UP, wxEVT_MOTION})
        Bind(type, &PreviewCanvas::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &PreviewCanvas::OnWheel, this);
    m_topWindow = wxGetTopLevelParent(parent);
    if (m_topWindow) m_topWindow->Bind(wxEVT_ICONIZE, &PreviewCanvas::OnIconize, this);
    m_pacer.SetRefreshRate(Canvas_RefreshRate(parent));
    ResetView();  // asks for the first frame
    // Every edit, undo and redo is seen in the next frame.
    m_connections.push_back(document->dataChanged.Connect([this] { RequestFrame(); }));
}

PreviewCanvas::~PreviewCanvas() {
    m_timer.Stop();
    // The GL objects go while their context exists (the window is still
    // there); the exit handler then finds the managers empty. The frame has
    // told the texture page's preview, which may be destroyed after this
    // canvas, to let go of its texture (EditorDocument::resourcesReleasing).
    if (m_initialized && m_context && SetCurrent(*m_context)) {
        CRenderState::GetInstance()->SetContext(0);
        EngineResources_Release();
    }
    if (m_topWindow) m_topWindow->Unbind(wxEVT_ICONIZE, &PreviewCanvas::OnIconize, this);
}

void PreviewCanvas::ResetView() {
    m_left = m_right = m_middle = false;
    m_scene.ResetCamera();
    m_placement = previewPlacement_t();
    RequestFrame();
}

void PreviewCanvas::SetPrimitive(const wxString& name) {
    m_primitiveName = name;
    m_scene.SetModelName(name.utf8_string());
}

void PreviewCanvas::LoadModel() {
    m_scene.LoadModel();
    // A new instance has no shader of the selection yet.
    RequestReattach();
}

void PreviewCanvas::ReleaseModel() { m_scene.FreeModel(); }

void PreviewCanvas::SetBackground(int mode) {
    m_scene.SetBackground(mode);
    RequestFrame();
}

void PreviewCanvas::SetLighting(bool on) {
    m_scene.SetLighting(on);
    RequestFrame();
}

// The drawn stage list may change with it, and with the list whether the
// shader moves: the frame asked for looks again.
void PreviewCanvas::SetUseGLSL(bool on) {
    m_useGLSL = on;
    CRenderState::GetInstance()->SetUseGLSL(on);
    RequestFrame();
}

void PreviewCanvas::RequestReattach() {
    m_reattach = true;
    RequestFrame();
}

// ---- drawing --------------------------------------------------------------------

bool PreviewCanvas::IsVisible() const {
    const wxTopLevelWindow* top = wxDynamicCast(m_topWindow, wxTopLevelWindow);
    return IsShownOnScreen() && !(top && top->IsIconized());
}

void PreviewCanvas::Draw() {
    if (!CanDraw() || !MakeCurrent()) return;
    CRenderState::GetInstance()->SetContext(0);
    if (!m_initialized) StartRenderer();
    // After a change (and at the first frame) the shader may have started or
    // stopped moving; between changes the answer stands.
    const bool changed = m_pacer.IsRequested();
    CShader* shader = ShaderToDraw();
    if (changed) UpdateMoving(shader);
    m_scene.Draw(shader, m_placement);
    m_pacer.FrameDrawn(Canvas_NowMs());
    m_wasVisible = true;  // drawn, so shown: not again for being shown
    OfferFps();
    SwapBuffers();
    ++m_framesDrawn;
    if (m_firstFrameListener) {
        const std::function<void()> listener = std::move(m_firstFrameListener);
        m_firstFrameListener = nullptr;
        listener();
    }
}

bool PreviewCanvas::MakeCurrent() {
    if (m_glxContext && GlxConfig_CurrentContext() == m_glxContext && GlxConfig_CurrentDrawable() == GetXWindow())
        return true;
    if (!SetCurrent(*m_context)) return false;
    m_glxContext = GlxConfig_CurrentContext();
    return true;
}

void PreviewCanvas::StartRenderer() {
    // A zero size would give the perspective no aspect and the render
    // targets no pixels.
    const wxSize size = GetClientSize();
    m_width = std::max(size.x, 1);
    m_height = std::max(size.y, 1);
    m_scene.SetDrawToWindow(WindowMatchesTarget());
    m_scene.Start(m_width, m_height, m_useGLSL);
    Canvas_SwapWithoutWaiting();
    LoadModel();
    m_initialized = true;
    // Whether GLSL is usable is known now: the stage list the status names.
    if (m_startListener) m_startListener();
}

CShader* PreviewCanvas::ShaderToDraw() {
    // Nothing selected: the shape in the scene's own checker.
    CShader* shader = m_scene.ShaderOrChecker(g_selectedShader);
    if (g_selectedShader != m_lastDrawnShader || m_reattach) {
        m_reattach = false;
        m_lastDrawnShader = g_selectedShader;
        m_scene.AttachShader(shader);
    }
    return shader;
}

void PreviewCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const unsigned drawn = m_framesDrawn;
    Draw();
    m_framesPainted += m_framesDrawn - drawn;
    ArmTimer();
}

void PreviewCanvas::OnSize(wxSizeEvent& event) {
    event.Skip();
    RequestFrame();
    if (!CanDraw() || !SetCurrent(*m_context)) return;
    CRenderState::GetInstance()->SetContext(0);
    const wxSize size = GetClientSize();
    m_width = std::max(size.x, 1);
    m_height = std::max(size.y, 1);
    m_scene.Resize(m_width, m_height);
    // Screen-size uniforms follow the window.
    if (g_selectedShaderStageGLSL) g_selectedShaderStageGLSL->ResolveUniforms();
}

// ---- timer and pacing -------------------------------------------------------------

// The timer is armed once at a time for the pacer's next look rather than
// repeating: a repeating timer whose frame takes longer than its period is
// always due, and the toolkit would never get to its lower-priority work
// (repainting the other windows, idle handling).
void PreviewCanvas::OnTimer() {
    m_timer.Fired();  // ArmTimer below starts it afresh
    ++m_timerTicks;
    const bool visible = CanDraw();
    Watch(visible);
    if (visible && m_pacer.IsDue(Canvas_NowMs())) Draw();
    if (m_fpsThrottle.Due(Canvas_NowMs())) ShowFps();
    ArmTimer();
}

void PreviewCanvas::RequestFrame() {
    m_pacer.Request();
    ArmTimer();
}

void PreviewCanvas::SetUnpaced(bool unpaced) {
    m_pacer.SetUnpaced(unpaced);
    ArmTimer();
}

void PreviewCanvas::ArmTimer() {
    const double now = Canvas_NowMs();
    int delay = m_pacer.NextDelay(now, CanDraw());
    const int fpsDelay = m_fpsThrottle.Delay(now);
    if (fpsDelay >= 0 && fpsDelay < delay) delay = fpsDelay;
    m_timer.ArmWithin(delay);
}

// A hidden preview draws nothing, so while hidden the timer only looks now
// and then whether the canvas is on screen again (no event reports every way
// of becoming visible: a parent shown, the frame restored, a pane laid out).
void PreviewCanvas::Watch(bool visible) {
    const bool shownAgain = visible && !m_wasVisible;
    m_wasVisible = visible;
    if (!visible || m_pacer.WantsFrame()) return;
    if (shownAgain || g_selectedShader != m_lastDrawnShader) {
        m_pacer.Request();
        return;
    }
    UpdateMoving(CPreviewScene::ShaderOrDefault(g_selectedShader));
}

void PreviewCanvas::UpdateMoving(CShader* shader) { m_pacer.SetMoving(Shader_IsAnimated(shader)); }

void PreviewCanvas::OfferFps() {
    if (m_fpsThrottle.Offer(Canvas_NowMs())) ShowFps();
}

void PreviewCanvas::ShowFps() {
    m_fpsThrottle.Shown(Canvas_NowMs());
    ++m_fpsTextUpdates;
    if (m_fpsListener) m_fpsListener(CRenderer::GetInstance()->GetFrameStats().m_currentFps);
}

void PreviewCanvas::OnShow(wxShowEvent& event) {
    event.Skip();
    RequestFrame();
}

void PreviewCanvas::OnIconize(wxIconizeEvent& event) {
    event.Skip();
    RequestFrame();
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
    if (m_smoother.Move(event.GetX(), event.GetY(), sx, sy) && (m_left || m_right || m_middle)) {
        ApplyDrag(sx, sy, event);
        RequestFrame();
    }
}

// Each notch moves the model nearer (away from the user) or farther along
// the axis Shift-drag moves it on, within the scene's limits.
void PreviewCanvas::OnWheel(wxMouseEvent& event) {
    if (!m_scene.GetInstance() || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    const float notches = static_cast<float>(event.GetWheelRotation()) / static_cast<float>(delta);
    float& z = m_placement.position.z;
    z = std::clamp(z + notches * WHEEL_STEP, CPreviewScene::FARTHEST_MODEL_Z,
                   CPreviewScene::NEAREST_MODEL_Z);
    RequestFrame();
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
    WithResourcesGL([&](bool gl) { EngineResources_Replace(reload, gl, m_width, m_height); });
}

void PreviewCanvas::WithResources(const std::function<void()>& work) {
    WithResourcesGL([&](bool) { work(); });
}

void PreviewCanvas::WithResourcesGL(const std::function<void(bool)>& work) {
    // The GL objects belong to this context: once the renderer has run they
    // are made and freed in it, even while the canvas is hidden. Before that
    // there are none, and the managers work without GL.
    const bool gl = m_context && (m_initialized || IsVisible()) && SetCurrent(*m_context);
    if (gl) CRenderState::GetInstance()->SetContext(0);
    work(gl);
    RequestReattach();
}

bool PreviewCanvas::WithContext(const std::function<void()>& work) {
    if (!m_context || !m_initialized || GetXWindow() == 0 || !MakeCurrent()) return false;
    CRenderState::GetInstance()->SetContext(0);
    work();
    return true;
}
