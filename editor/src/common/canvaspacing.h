// What the GL canvases need from the toolkit and the window system to pace
// themselves: the display's refresh rate, a steady clock, and buffer swaps
// that never wait for the display. No engine code.
#pragma once

class wxWindow;

// The refresh rate the toolkit reports for the display that shows window,
// in Hz; 0 when it reports none (as under Xvfb).
int Canvas_RefreshRate(const wxWindow* window);
// Milliseconds of a steady clock (never goes back).
double Canvas_NowMs();
// Makes SwapBuffers of the current GL context and drawable return at once
// instead of waiting for the display's vertical blank (swap interval 0)
// when the window system offers it; the canvases pace themselves.
void Canvas_SwapWithoutWaiting();
