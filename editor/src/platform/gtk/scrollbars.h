// Scroll bars that stay shown. GTK's overlay scroll bars fade in and out by
// an animation that redraws the window on every tick; on a log that a
// floating window shows, the animation was seen running on and on while
// nothing happened, redrawing the whole main window 30 times a second. A
// window given plain scroll bars has no such animation. No GL.
#pragma once

class wxWindow;

// Gives window's GTK scrolled window (a multi-line text control's, say)
// plain scroll bars; nothing for a window without one.
void ScrollBars_KeepShown(wxWindow* window);
