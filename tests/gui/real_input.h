// Input sent through the X server as a user's would arrive (XTest): the
// pointer moved over a window and the mouse wheel turned there, so that
// the toolkit and GTK meet it as they meet a real wheel. Test code only.
#pragma once

class wxWindow;

// Moves the pointer to the middle of window (in screen coordinates).
bool Pointer_MoveOver(wxWindow* window);
// Turns the wheel where the pointer is: positive notches away from the
// user (X button 4, "up"), negative towards (button 5). False when the
// X server offers no XTest.
bool Wheel_Turn(int notches);
