// wxglfirst: the yardstick of the editor's start to first frame. The least
// a wx program does to show a GL picture: a 640 x 480 frame holding a GL
// canvas (RGBA, double-buffered, as the preview asks), a context made
// current at the first paint, one clear and one swap; it prints the Unix
// time of that frame in milliseconds, as `vantrel --measure` does, and
// quits. wxWidgets and GL only; nothing of the project.
#include <wx/wx.h>
#include <wx/glcanvas.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>

namespace {
const int ATTRIBUTES[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, 0};

long long UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class FirstFrameCanvas : public wxGLCanvas {
public:
    explicit FirstFrameCanvas(wxWindow* parent) : wxGLCanvas(parent, wxID_ANY, ATTRIBUTES), m_context(this) {
        Bind(wxEVT_PAINT, &FirstFrameCanvas::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        if (m_drawn || !IsShownOnScreen() || !SetCurrent(m_context)) return;
        const wxSize size = GetClientSize();
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.5f, 0.5f, 0.5f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SwapBuffers();
        m_drawn = true;
        std::printf("First frame at Unix time %lld ms\n", UnixMilliseconds());
        std::fflush(stdout);
        wxTheApp->CallAfter([] { wxTheApp->GetTopWindow()->Close(true); });
    }

    wxGLContext m_context;
    bool m_drawn = false;
};

class FirstFrameApp : public wxApp {
public:
    bool OnInit() override {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "wxglfirst", wxDefaultPosition, wxSize(640, 480));
        new FirstFrameCanvas(frame);
        frame->Show();
        return true;
    }
};
}  // namespace

wxIMPLEMENT_APP(FirstFrameApp);
