// The --measure timer: has the preview draw without pacing, waits for its
// first frame, then counts frames and processor time over the asked seconds
// and prints the result with the canvas's size.
#include "app/previewmeasure.h"

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>

#include "document/core/console.h"
#include "views/preview/previewcanvas.h"
#include "doc/selection.h"

namespace {
constexpr int FIRST_FRAME_POLL = 2;  // milliseconds between looks for the first frame

struct measurePoint_t {
    unsigned frames;                              // frames the canvas has drawn
    std::chrono::steady_clock::time_point wall;   // when
    std::clock_t processor;                       // processor time of every thread
};

measurePoint_t Now(const PreviewCanvas* canvas) {
    return {canvas ? canvas->GetFramesDrawn() : 0u, std::chrono::steady_clock::now(),
            std::clock()};
}

long long UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A timer that owns itself: polls for the first frame, then fires once at
// the end of the measurement, prints and closes the window.
class MeasureTimer : public wxTimer {
public:
    MeasureTimer(wxTopLevelWindow* window, PreviewCanvas* canvas, double seconds, std::function<bool()> ready)
        : m_window(window), m_canvas(canvas), m_seconds(seconds), m_ready(std::move(ready)) {}
    void Notify() override {
        if (!m_started) {
            if (!m_canvas || m_canvas->GetFramesDrawn() == 0) return;
            if (!m_firstFrameUnixMs) m_firstFrameUnixMs = UnixMilliseconds();
            // Measured are frames alone: the window finishes its start first.
            if (m_ready && !m_ready()) return;
            m_started = true;
            m_start = Now(m_canvas);
            Stop();
            StartOnce(static_cast<int>(std::lround(m_seconds * 1000.0)));
            return;
        }
        Report(Now(m_canvas));
        m_window->Close(true);
        // The toolkit still uses the timer after Notify returns.
        wxTheApp->CallAfter([this] { delete this; });
    }

private:
    void Report(const measurePoint_t& end) const {
        const double wall = std::chrono::duration<double>(end.wall - m_start.wall).count();
        const unsigned frames = end.frames - m_start.frames;
        const double processorMs = 1000.0 * static_cast<double>(end.processor - m_start.processor) / CLOCKS_PER_SEC;
        const wxSize canvas = m_canvas ? m_canvas->GetClientSize() : wxSize(0, 0);
        CConsole::GetInstance()->Print(
            "Preview measure: %u frames in %.3f s, %.1f frames per second, %.3f ms processor time per frame; "
            "canvas %dx%d; first frame at Unix time %lld ms\n",
            frames, wall, wall > 0 ? frames / wall : 0.0, frames ? processorMs / frames : 0.0, canvas.x, canvas.y,
            m_firstFrameUnixMs);
    }

    wxTopLevelWindow* m_window;  // not owned
    PreviewCanvas* m_canvas;     // the window's child; null without OpenGL
    double m_seconds;            // measured after the first frame
    std::function<bool()> m_ready;  // the window has finished starting
    bool m_started = false;      // the first frame has been seen
    long long m_firstFrameUnixMs = 0;
    measurePoint_t m_start = {};
};
}  // namespace

double PreviewMeasure_ParseSeconds(const wxString& text) {
    double seconds = 0;
    if (!text.ToCDouble(&seconds) || !(seconds > 0) || seconds > PREVIEW_MEASURE_MAX_SECONDS) return 0;
    return seconds;
}

void PreviewMeasure_Schedule(wxTopLevelWindow* window, PreviewCanvas* canvas, double seconds,
                             std::function<bool()> ready) {
    // Measured is what a frame costs, so frames come back to back whether
    // or not the shader moves.
    if (canvas) canvas->SetUnpaced(true);
    (new MeasureTimer(window, canvas, seconds, std::move(ready)))->Start(FIRST_FRAME_POLL);
}
