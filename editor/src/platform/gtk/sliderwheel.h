// The wheel over an unfocused slider. GTK's scale takes wheel turns in its
// own handling, before the toolkit turns them into wheel events, so a page
// scrolled by the wheel would stop at every slider and change its value
// instead. This hands such turns to a callback unless the slider has the
// focus. No GL.
#pragma once
#include <functional>

class wxWindow;

// scroll gets the notches turned (positive: away from the user) of each
// turn over slider while focused() is false; while it is true, the slider
// takes the turn itself.
void SliderWheel_Route(wxWindow* slider, std::function<bool()> focused,
                       std::function<void(double notches)> scroll);
