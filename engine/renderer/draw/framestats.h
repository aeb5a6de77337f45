// CFrameStats: frame-rate statistics updated once per frame: the median of
// the last 15 instantaneous rates, its minimum and maximum, and the mean of
// an 80-entry history sampled at most 30 times a second. The clock is SDL's
// performance counter unless a test injects its own. No GL. No wx.
#pragma once
#include <cstdint>

constexpr int FRAMESTATS_RATE_RING = 15;
constexpr int FRAMESTATS_HISTORY = 80;
// The median while fewer than eight distinct rates are known (the first
// frames, or a preview that draws only when something changes).
constexpr float FRAMESTATS_NO_RATE = 1e10f;

class CFrameStats {
public:
    using counterFunc_t = uint64_t (*)();

    CFrameStats();
    void Reset();
    void Update();

    // Replaces the clock shared by all instances (null arguments restore
    // SDL's). Also forgets the previous frame time and the 15 recent rates,
    // which were measured with the old clock.
    static void SetClock(counterFunc_t counter, counterFunc_t frequency);

    float m_currentFps;  // frames per second; median of the recent rates
    float m_spare[2];    // zeroed, otherwise untouched
    float m_maxFps;      // -1 until set
    float m_minFps;      // -1 until set
    float m_averageFps;  // mean of the history ring

private:
    float MedianOfRecentRates() const;
    void UpdateExtremes(float fps);
    void UpdateHistory(double now);

    float m_accumulator;  // sum of medians for the current history slot
    int m_frameCount;     // medians summed into m_accumulator
    float m_history[FRAMESTATS_HISTORY];
    int m_historyIndex;
    double m_lastHistoryTime;  // seconds; 0 = none yet

    // Shared by all instances (there is one, inside the renderer).
    static counterFunc_t s_counter;
    static counterFunc_t s_frequency;
    static double s_tickPeriod;         // seconds per counter tick
    static double s_previousFrameTime;  // seconds
    static float s_rates[FRAMESTATS_RATE_RING];
    static int s_rateIndex;
};
