// FramePacer: when a GL canvas draws. One frame after each change, a frame
// every refresh period while the picture moves, frames back to back while
// measured, and nothing otherwise. The caller passes the time (milliseconds
// of a steady clock), so the rules run without a display. No wx. No GL.
#pragma once

class FramePacer {
public:
    // The refresh rate assumed when the display reports none (Hz).
    static constexpr int DEFAULT_REFRESH_HZ = 60;
    // Nothing due, or the canvas hidden: the timer looks again after this
    // long (milliseconds), to notice a change no event reported.
    static constexpr int WATCH_MS = 250;
    // Between frames drawn back to back (milliseconds): the event loop still
    // gets to its own work between them.
    static constexpr int UNPACED_MS = 1;

    // hz <= 0 (unknown): DEFAULT_REFRESH_HZ.
    void SetRefreshRate(int hz);
    double GetPeriod() const { return m_period; }

    // Something the picture shows changed: one frame is wanted.
    void Request() { m_requested = true; }
    bool IsRequested() const { return m_requested; }
    // The picture changes with time: a frame every period.
    void SetMoving(bool moving) { m_moving = moving; }
    bool IsMoving() const { return m_moving; }
    // Frames back to back, whatever the picture (measuring).
    void SetUnpaced(bool unpaced) { m_unpaced = unpaced; }
    bool IsUnpaced() const { return m_unpaced; }

    bool WantsFrame() const { return m_requested || m_moving || m_unpaced; }
    // A frame is wanted and its slot has come (a period after the last).
    bool IsDue(double nowMs) const;
    // A frame was drawn at nowMs: the request is met and the next slot is a
    // period on, keeping the rhythm while frames come in time.
    void FrameDrawn(double nowMs);
    // Milliseconds the canvas's timer waits before its next look: the next
    // slot while a frame is wanted, WATCH_MS while none is or the canvas
    // cannot be seen, UNPACED_MS while unpaced.
    int NextDelay(double nowMs, bool visible) const;

private:
    double m_period = 1000.0 / DEFAULT_REFRESH_HZ;  // milliseconds
    double m_nextSlot = 0.0;   // the earliest time of the next paced frame, ms
    bool m_requested = true;   // a new canvas has its first frame to draw
    bool m_moving = false;
    bool m_unpaced = false;
};
