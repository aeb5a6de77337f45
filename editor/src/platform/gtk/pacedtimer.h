// PacedTimer: the one-shot timer of a paced GL canvas. Armed for the next
// look a canvas wants; asked again for a later time while it already waits
// for an earlier one, it keeps the earlier, so a stream of requests (mouse
// motions, slider drags) never pushes a frame back. No engine code.
//
// A GLib timeout of the toolkit's main loop rather than a wxTimer: the
// toolkit follows every wxTimer shot with its idle handling, a walk over
// every window of the editor (the property pages alone hold hundreds), and
// at the display's refresh rate that walk cost the main thread more than
// the frame itself. Whatever a shot's handler queues still wakes the idle
// handling as usual.
#pragma once
#include <functional>

class PacedTimer {
public:
    // onFire runs on the main thread when a shot is due.
    explicit PacedTimer(std::function<void()> onFire);
    ~PacedTimer();
    PacedTimer(const PacedTimer&) = delete;
    PacedTimer& operator=(const PacedTimer&) = delete;

    // Fires in delayMs (at least 1) unless it already fires sooner.
    void ArmWithin(int delayMs);
    // At the start of the owner's handler: the shot is spent.
    void Fired() { Stop(); }
    void Stop();
    bool IsRunning() const { return m_source != 0; }
    // The delay the running shot was armed with, in milliseconds.
    int GetInterval() const { return m_intervalMs; }

private:
    static int OnTimeout(void* timer);

    std::function<void()> m_onFire;
    unsigned m_source = 0;  // the GLib source of the running shot; 0: none
    int m_intervalMs = 0;
    double m_dueMs = 0.0;  // when the running shot fires (Canvas_NowMs)
};
