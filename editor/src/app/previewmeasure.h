// --measure: how fast the main preview draws. Has the canvas draw frames
// back to back, counts them and the process's processor time for a number
// of seconds after its first frame, prints them with the canvas's size and
// closes the window. Draws nothing itself and changes no GL state.
#pragma once
#include <wx/string.h>

#include <functional>

class PreviewCanvas;
class wxTopLevelWindow;

// Longest measurement --measure accepts, in seconds.
constexpr double PREVIEW_MEASURE_MAX_SECONDS = 3600.0;

// The seconds --measure names (read with a full stop as the decimal point,
// whatever the locale), or 0 when the text is not a number above 0 and at
// most PREVIEW_MEASURE_MAX_SECONDS.
double PreviewMeasure_ParseSeconds(const wxString& text);

// Unpaces the main preview (canvas, the window's; null without OpenGL); once it has drawn its first frame and ready()
// holds (the window has finished starting; no function: at once), counts
// frames and processor time for `seconds`, prints one "Preview measure:"
// line (with "canvas WIDTHxHEIGHT" and the Unix time of the first frame)
// and closes the window through the normal shutdown.
void PreviewMeasure_Schedule(wxTopLevelWindow* window, PreviewCanvas* canvas, double seconds,
                             std::function<bool()> ready = {});
