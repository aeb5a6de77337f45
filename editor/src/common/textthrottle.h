// TextThrottle: a shown value (the status bar's frame rate) changes at most
// once per interval; the last value offered within an interval is shown when
// it ends. The caller passes the time, in milliseconds. No wx.
#pragma once

class TextThrottle {
public:
    explicit TextThrottle(double intervalMs) : m_interval(intervalMs) {}
    // A new value: true when it may be shown now (the caller shows it);
    // otherwise it waits for Due.
    bool Offer(double nowMs);
    // A value waits and its time has come: the caller shows the latest.
    bool Due(double nowMs) const { return m_pending && nowMs >= m_shownAt + m_interval; }
    void Shown(double nowMs);
    // Milliseconds until a waiting value may be shown; -1 when none waits.
    int Delay(double nowMs) const;

private:
    double m_interval;         // milliseconds
    double m_shownAt = -1e300;  // when a value was last shown, ms
    bool m_pending = false;    // a value offered too soon waits
};
