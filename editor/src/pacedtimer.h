// PacedTimer: the one-shot timer of a paced GL canvas. Armed for the next
// look a canvas wants; asked again for a later time while it already waits
// for an earlier one, it keeps the earlier, so a stream of requests (mouse
// motions, slider drags) never pushes a frame back. No engine code.
#pragma once
#include <wx/timer.h>

class PacedTimer : public wxTimer {
public:
    PacedTimer(wxEvtHandler* owner, int id) : wxTimer(owner, id) {}
    // Fires in delayMs (at least 1) unless it already fires sooner.
    void ArmWithin(int delayMs);
    // At the start of the owner's timer handler: the shot is spent.
    void Fired() { Stop(); }

private:
    double m_dueMs = 0.0;  // when the running shot fires (Canvas_NowMs)
};
