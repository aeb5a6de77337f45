// The throttle of a shown value. No wx.
#include "common/textthrottle.h"

#include <algorithm>
#include <cmath>

bool TextThrottle::Offer(double nowMs) {
    m_pending = nowMs < m_shownAt + m_interval;
    return !m_pending;
}

void TextThrottle::Shown(double nowMs) {
    m_shownAt = nowMs;
    m_pending = false;
}

int TextThrottle::Delay(double nowMs) const {
    if (!m_pending) return -1;
    // Rounds the remaining wait up and keeps it between 1 and the interval: interval 250, shown at
    // 1000, now 1100.4 gives ceil(149.6) = 150.
    const double wait = std::ceil(m_shownAt + m_interval - nowMs);
    return static_cast<int>(std::clamp(wait, 1.0, std::ceil(m_interval)));
}
