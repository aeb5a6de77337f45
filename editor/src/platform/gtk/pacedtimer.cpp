// The paced canvases' one-shot timer. No engine code.
#include "platform/gtk/pacedtimer.h"

#include <glib.h>
#include <wx/app.h>

#include <algorithm>
#include <utility>

#include "common/canvaspacing.h"

PacedTimer::PacedTimer(std::function<void()> onFire) : m_onFire(std::move(onFire)) {}

PacedTimer::~PacedTimer() { Stop(); }

void PacedTimer::ArmWithin(int delayMs) {
    delayMs = std::max(delayMs, 1);
    const double now = Canvas_NowMs();
    if (IsRunning() && m_dueMs <= now + delayMs) return;
    Stop();
    m_dueMs = now + delayMs;
    m_intervalMs = delayMs;
    m_source = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(delayMs), &PacedTimer::OnTimeout, this,
                                  nullptr);
}

void PacedTimer::Stop() {
    if (m_source == 0) return;
    g_source_remove(m_source);
    m_source = 0;
}

int PacedTimer::OnTimeout(void* data) {
    PacedTimer* timer = static_cast<PacedTimer*>(data);
    timer->m_source = 0;  // removed by the G_SOURCE_REMOVE below; the handler may arm a new one
    // Nothing may unwind into GLib's C frames.
    try {
        timer->m_onFire();
    } catch (...) {
        if (wxTheApp) wxTheApp->OnUnhandledException();
    }
    return G_SOURCE_REMOVE;
}
