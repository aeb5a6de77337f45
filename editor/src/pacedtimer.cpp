// The paced canvases' one-shot timer. No engine code.
#include "pacedtimer.h"

#include <algorithm>

#include "canvaspacing.h"

void PacedTimer::ArmWithin(int delayMs) {
    delayMs = std::max(delayMs, 1);
    const double now = Canvas_NowMs();
    if (IsRunning() && m_dueMs <= now + delayMs) return;
    m_dueMs = now + delayMs;
    StartOnce(delayMs);
}
