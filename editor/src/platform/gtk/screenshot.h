// Saves a PNG of a top-level window: its contents as they are on the screen,
// under a caption strip showing its title (Xvfb has no window manager to
// draw one).
#pragma once
#include <wx/string.h>

#include <functional>

class wxTopLevelWindow;

// Captures the window into a PNG file; false (and a console error) on failure.
bool SaveWindowScreenshot(wxTopLevelWindow* window, const wxString& path);

// Once the window has been drawn and ready() holds (no function: no such
// condition), saves the screenshot, reports where it is and closes the
// window through the normal shutdown.
void ScheduleScreenshot(wxTopLevelWindow* window, const wxString& path, std::function<bool()> ready = {});
