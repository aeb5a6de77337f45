// The GUI tests' own GL context: a window, a canvas, the renderer started.
#include "gui/gl_host.h"

#include <GL/glew.h>

#include <wx/frame.h>
#include <wx/glcanvas.h>

#include "gui/gui_session.h"
#include "renderer/renderer.h"
#include "renderer/renderstate.h"

namespace {
// The canvas and the renderer's screen are HOST_SIZE square; the frame is twice that on each side
// so the canvas fits inside it.
constexpr int HOST_SIZE = 64;  // pixels
}

TestGLHost::TestGLHost(GuiSession& session) {
    // When the renderer already runs, no window or context is made, so m_frame and m_context stay
    // empty and both the destructor and MakeCurrent do nothing.
    if (CRenderer::GetInstance()->IsInitialized()) {
        m_ready = CRenderState::GetInstance()->GetCapabilities().glsl;
        return;
    }
    const int attributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24, WX_GL_STENCIL_SIZE, 8, 0};
    m_frame = new wxFrame(nullptr, wxID_ANY, "GL test host", wxPoint(0, 0), wxSize(HOST_SIZE * 2, HOST_SIZE * 2));
    m_canvas = new wxGLCanvas(m_frame, wxID_ANY, attributes, wxDefaultPosition, wxSize(HOST_SIZE, HOST_SIZE));
    m_frame->Show();
    // The context is made only once the canvas is on screen; on a timeout m_ready stays false.
    if (!session.PumpUntil([this] { return m_canvas->IsShownOnScreen(); })) return;
    m_context = std::make_unique<wxGLContext>(m_canvas);
    if (!m_context->IsOK() || !m_canvas->SetCurrent(*m_context)) return;
    CRenderer::GetInstance()->SetScreenSize(HOST_SIZE, HOST_SIZE);
    CRenderer::GetInstance()->Init();
    CRenderState::GetInstance()->SetUseGLSL(true);
    m_ready = CRenderState::GetInstance()->GetCapabilities().glsl;
}

TestGLHost::~TestGLHost() {
    // Destroy rather than delete: the toolkit removes the frame and its canvas child itself.
    if (m_frame) m_frame->Destroy();
}

void TestGLHost::MakeCurrent() {
    if (m_context) m_canvas->SetCurrent(*m_context);
}
