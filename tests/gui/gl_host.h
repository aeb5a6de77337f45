// A GL context for GUI tests that need the renderer (GLSL programs linked,
// textures uploaded) while the editor runs: a small top-level window with a
// GL canvas whose context is made current and the renderer started on it.
// When the renderer is already running (the editor's own canvas started
// it), the host does nothing. Test code only.
#pragma once
#include <memory>

class GuiSession;
class wxFrame;
class wxGLCanvas;
class wxGLContext;

class TestGLHost {
public:
    // Starts the renderer on a new context when nothing has; Ready() tells
    // whether GL with GLSL is available afterwards.
    explicit TestGLHost(GuiSession& session);
    // Must run after the session's exit handler (which deletes GL objects
    // while the context is still current) and before the toolkit ends.
    ~TestGLHost();
    bool Ready() const { return m_ready; }
    // Makes the host's context current again (no-op without one).
    void MakeCurrent();
    wxGLCanvas* Canvas() const { return m_canvas; }

private:
    wxFrame* m_frame = nullptr;       // owned by the toolkit; destroyed here
    wxGLCanvas* m_canvas = nullptr;   // child of m_frame
    std::unique_ptr<wxGLContext> m_context;
    bool m_ready = false;
};
