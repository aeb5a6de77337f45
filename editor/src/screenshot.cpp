// Window screenshots for --screenshot, the README and the GUI tests.
#include "screenshot.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "document/core/console.h"

namespace {
constexpr int CAPTION_HEIGHT = 26;  // pixels
constexpr int SCREENSHOT_DELAY = 800;  // milliseconds for the first drawing

// A dark strip across the full width, with the title in the bold default GUI font.
void DrawCaption(wxDC& dc, const wxString& title, int width) {
    dc.SetBrush(wxBrush(wxColour(48, 52, 60)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, width, CAPTION_HEIGHT);
    dc.SetTextForeground(*wxWHITE);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(title);
    // Centred in both directions: a 400-pixel strip and a title 100 by 14 put the text at 150, 6.
    dc.DrawText(title, (width - extent.x) / 2, (CAPTION_HEIGHT - extent.y) / 2);
}

// A one-shot timer that owns itself: takes the picture and closes the window.
class ScreenshotTimer : public wxTimer {
public:
    ScreenshotTimer(wxTopLevelWindow* window, const wxString& path)
        : m_window(window), m_path(path) {}
    void Notify() override {
        // Update and Yield(true) let pending paints finish, so the screen holds the window as
        // drawn before it is read.
        m_window->Update();
        wxTheApp->Yield(true);
        if (SaveWindowScreenshot(m_window, m_path))
            CConsole::GetInstance()->Print(" ^5- ^15Screenshot saved: ^13%s\n",
                                           m_path.utf8_str().data());
        // Close(true) closes the window even when a close handler would veto it.
        m_window->Close(true);
        // The toolkit still uses the timer after Notify returns.
        wxTheApp->CallAfter([this] { delete this; });
    }

private:
    wxTopLevelWindow* m_window;  // not owned
    wxString m_path;
};
}  // namespace

bool SaveWindowScreenshot(wxTopLevelWindow* window, const wxString& path) {
    // The bitmap is the window's screen rectangle plus the caption: an 800 by 600 window gives 800
    // by 626, with the window's pixels copied from the screen to row 26 and below.
    const wxRect rect = window->GetScreenRect();
    if (rect.width <= 0 || rect.height <= 0) {
        CConsole::GetInstance()->PrintError("Cannot take a screenshot of a window without size.\n");
        return false;
    }
    wxBitmap bitmap(rect.width, rect.height + CAPTION_HEIGHT, 24);
    {
        wxMemoryDC memory(bitmap);
        DrawCaption(memory, window->GetTitle(), rect.width);
        wxScreenDC screen;
        memory.Blit(0, CAPTION_HEIGHT, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    // The PNG handler is registered only the first time a screenshot is saved.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG)) {
        CConsole::GetInstance()->PrintError("Unable to write the screenshot %s.\n",
                                            path.utf8_str().data());
        return false;
    }
    return true;
}

void ScheduleScreenshot(wxTopLevelWindow* window, const wxString& path) {
    (new ScreenshotTimer(window, path))->StartOnce(SCREENSHOT_DELAY);
}
