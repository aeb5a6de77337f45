// Frame-rate statistics over SDL's performance counter (or an injected clock).
// No GL. No wx.
#include "renderer/draw/framestats.h"

#include <SDL.h>

namespace {
constexpr int MEDIAN_RANK = 8;    // the eighth smallest of fifteen
constexpr double HISTORY_INTERVAL = 0.03333333333333333;  // seconds between history entries
constexpr float HISTORY_MEAN_FACTOR = 0.0125f;            // 1 / FRAMESTATS_HISTORY

uint64_t SdlCounter() { return SDL_GetPerformanceCounter(); }
uint64_t SdlFrequency() { return SDL_GetPerformanceFrequency(); }

double PeriodOf(CFrameStats::counterFunc_t frequency) {
    const uint64_t ticksPerSecond = frequency();
    return ticksPerSecond ? 1.0 / static_cast<double>(ticksPerSecond) : 0.0;
}
}  // namespace

CFrameStats::counterFunc_t CFrameStats::s_counter = &SdlCounter;
CFrameStats::counterFunc_t CFrameStats::s_frequency = &SdlFrequency;
double CFrameStats::s_tickPeriod = 0.0;
double CFrameStats::s_previousFrameTime = 0.0;
float CFrameStats::s_rates[FRAMESTATS_RATE_RING] = {};
int CFrameStats::s_rateIndex = 0;

CFrameStats::CFrameStats() {
    Reset();
    s_tickPeriod = PeriodOf(s_frequency);
}

void CFrameStats::SetClock(counterFunc_t counter, counterFunc_t frequency) {
    if (!counter || !frequency) {
        counter = &SdlCounter;
        frequency = &SdlFrequency;
    }
    s_counter = counter;
    s_frequency = frequency;
    s_tickPeriod = PeriodOf(frequency);
    s_previousFrameTime = 0.0;
    for (float& rate : s_rates) rate = 0.0f;
    s_rateIndex = 0;
}

void CFrameStats::Reset() {
    for (float& entry : m_history) entry = 1.0f;
    m_historyIndex = 0;
    m_lastHistoryTime = 0.0;
    m_currentFps = 0.0f;
    m_spare[0] = m_spare[1] = 0.0f;
    m_averageFps = 1.0f;
    m_maxFps = -1.0f;
    m_minFps = -1.0f;
    m_accumulator = 0.0f;
    m_frameCount = 0;
}

void CFrameStats::Update() {
    const double now = static_cast<double>(s_counter()) * s_tickPeriod;
    s_rates[s_rateIndex] = static_cast<float>(1.0 / (now - s_previousFrameTime));
    s_rateIndex = (s_rateIndex + 1) % FRAMESTATS_RATE_RING;
    s_previousFrameTime = now;

    const float median = MedianOfRecentRates();
    m_currentFps = median;
    UpdateExtremes(median);
    m_accumulator += median;
    ++m_frameCount;
    UpdateHistory(now);
}

// The eighth smallest distinct positive rate, found without sorting: eight
// passes, each taking the smallest rate above the previous pass's.
float CFrameStats::MedianOfRecentRates() const {
    float found = 0.0f;
    for (int pass = 0; pass < MEDIAN_RANK; ++pass) {
        float smallest = FRAMESTATS_NO_RATE;
        for (float rate : s_rates)
            if (rate > found && rate < smallest) smallest = rate;
        found = smallest;
    }
    return found;
}

void CFrameStats::UpdateExtremes(float fps) {
    if ((m_maxFps > 0.0f && fps > m_maxFps) || (m_maxFps < 0.0f && m_historyIndex == FRAMESTATS_HISTORY - 1))
        m_maxFps = fps;
    if (fps < m_minFps || m_minFps == -1.0f) m_minFps = fps;
}

// Every 1/30 s the mean of the medians since the last entry goes into the
// history, once a maximum is known (the first pass through the ring only
// warms up).
void CFrameStats::UpdateHistory(double now) {
    if (m_lastHistoryTime == 0.0) m_lastHistoryTime = now;
    if (now - m_lastHistoryTime <= HISTORY_INTERVAL) return;
    if (m_maxFps > -1.0f) m_history[m_historyIndex] = m_accumulator / static_cast<float>(m_frameCount);
    m_historyIndex = (m_historyIndex + 1) % FRAMESTATS_HISTORY;
    m_lastHistoryTime = now;
    m_accumulator = 0.0f;
    m_frameCount = 0;
    float sum = 0.0f;
    for (float entry : m_history) sum += entry;
    m_averageFps = sum * HISTORY_MEAN_FACTOR;
}
