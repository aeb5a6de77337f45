// Window screenshots for --screenshot, the README and the GUI tests.
#include "platform/gtk/screenshot.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "document/core/console.h"

namespace {
constexpr int CAPTION_HEIGHT = 26;  // pixels
constexpr int SCREENSHOT_DELAY = 800;  // milliseconds for the first drawing
constexpr int SCREENSHOT_POLL = 50;    // milliseconds between looks while the window is not ready

void DrawCaption(wxDC& dc, const wxString& title, int width) {
    dc.SetBrush(wxBrush(wxColour(48, 52, 60)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, width, CAPTION_HEIGHT);
    dc.SetTextForeground(*wxWHITE);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(title);
    dc.DrawText(title, (width - extent.x) / 2, (CAPTION_HEIGHT - extent.y) / 2);
}

// What the screen shows in rect now, read from the X server each time (the
// toolkit's screen device context keeps the first picture it read and
// gives it again); an invalid image when it cannot be read.
wxImage ReadScreen(const wxRect& rect) {
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y, rect.width, rect.height);
    if (!pixbuf) return wxImage();
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    wxImage image(width, height, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, out += 3) {
            const guchar* in = pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * channels;
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    g_object_unref(pixbuf);
    return image;
}

// A one-shot timer that owns itself: takes the picture and closes the window.
class ScreenshotTimer : public wxTimer {
public:
    ScreenshotTimer(wxTopLevelWindow* window, const wxString& path, std::function<bool()> ready)
        : m_window(window), m_path(path), m_ready(std::move(ready)) {}
    void Notify() override {
        if (m_ready && !m_ready()) {
            StartOnce(SCREENSHOT_POLL);
            return;
        }
        m_window->Update();
        wxTheApp->Yield(true);
        if (SaveWindowScreenshot(m_window, m_path))
            CConsole::GetInstance()->Print(" ^5- ^15Screenshot saved: ^13%s\n",
                                           m_path.utf8_str().data());
        m_window->Close(true);
        // The toolkit still uses the timer after Notify returns.
        wxTheApp->CallAfter([this] { delete this; });
    }

private:
    wxTopLevelWindow* m_window;  // not owned
    wxString m_path;
    std::function<bool()> m_ready;  // the window has finished starting
};
}  // namespace

bool SaveWindowScreenshot(wxTopLevelWindow* window, const wxString& path) {
    const wxRect rect = window->GetScreenRect();
    if (rect.width <= 0 || rect.height <= 0) {
        CConsole::GetInstance()->PrintError("Cannot take a screenshot of a window without size.\n");
        return false;
    }
    // The part of the window off the screen stays black.
    GdkWindow* root = gdk_get_default_root_window();
    const wxRect onScreen =
        rect.Intersect(wxRect(0, 0, gdk_window_get_width(root), gdk_window_get_height(root)));
    const wxImage screen = onScreen.IsEmpty() ? wxImage() : ReadScreen(onScreen);
    if (!screen.IsOk()) {
        CConsole::GetInstance()->PrintError("Cannot read the screen for a screenshot.\n");
        return false;
    }
    wxBitmap bitmap(rect.width, rect.height + CAPTION_HEIGHT, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxBLACK_BRUSH);
        memory.Clear();
        DrawCaption(memory, window->GetTitle(), rect.width);
        memory.DrawBitmap(wxBitmap(screen), onScreen.x - rect.x, CAPTION_HEIGHT + onScreen.y - rect.y);
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG)) {
        CConsole::GetInstance()->PrintError("Unable to write the screenshot %s.\n",
                                            path.utf8_str().data());
        return false;
    }
    return true;
}

void ScheduleScreenshot(wxTopLevelWindow* window, const wxString& path, std::function<bool()> ready) {
    (new ScreenshotTimer(window, path, std::move(ready)))->StartOnce(SCREENSHOT_DELAY);
}
