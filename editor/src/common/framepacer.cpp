// The pacing rules of the GL canvases and the status text throttle. No wx.
// No GL.
#include "common/framepacer.h"

#include <algorithm>
#include <cmath>

namespace {
// A timer that fires this little before the slot still draws in it
// (milliseconds): the toolkit's timers count whole milliseconds.
constexpr double SLOT_TOLERANCE_MS = 1.0;

int WholeMilliseconds(double ms, int lowest, int highest) {
    return std::clamp(static_cast<int>(std::ceil(ms)), lowest, highest);
}
}  // namespace

void FramePacer::SetRefreshRate(int hz) { m_period = 1000.0 / (hz > 0 ? hz : DEFAULT_REFRESH_HZ); }

bool FramePacer::IsDue(double nowMs) const {
    if (m_unpaced) return true;
    return WantsFrame() && nowMs >= m_nextSlot - SLOT_TOLERANCE_MS;
}

void FramePacer::FrameDrawn(double nowMs) {
    m_requested = false;
    // In time (within a period of its slot): the rhythm is kept. Late, or
    // drawn early by a paint: the next slot counts from now.
    if (nowMs >= m_nextSlot - SLOT_TOLERANCE_MS && nowMs < m_nextSlot + m_period)
        m_nextSlot += m_period;
    else
        m_nextSlot = nowMs + m_period;
}

int FramePacer::NextDelay(double nowMs, bool visible) const {
    if (!visible) return WATCH_MS;
    if (m_unpaced) return UNPACED_MS;
    if (!WantsFrame()) return WATCH_MS;
    return WholeMilliseconds(m_nextSlot - nowMs, 1, WATCH_MS);
}
