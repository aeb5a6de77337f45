// Frame statistics over an injected microsecond clock: the median of the
// recent rates, the warm-up before the maximum is known, minimum, maximum
// and the history mean.
#include <gtest/gtest.h>

#include <vector>

#include "renderer/draw/framestats.h"

namespace {

uint64_t g_nowUs = 0;
uint64_t FakeCounter() { return g_nowUs; }
uint64_t FakeFrequency() { return 1000000; }  // ticks per second: microseconds

class FrameStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_nowUs = 0;
        CFrameStats::SetClock(&FakeCounter, &FakeFrequency);
        m_stats.Reset();
        // The first frame's rate is 1 / 0: infinite, and ignored by the median.
        m_stats.Update();
    }
    void TearDown() override { CFrameStats::SetClock(nullptr, nullptr); }

    void Frame(uint64_t intervalUs) {
        g_nowUs += intervalUs;
        m_stats.Update();
    }
    // Frames with intervals k x stepUs for k = 1 ... 15; with 1 ms steps the
    // rates are 1000/k and their median is 1000/8 = 125.
    void FifteenDistinctFrames(uint64_t stepUs = 1000) {
        for (uint64_t k = 1; k <= 15; ++k) Frame(k * stepUs);
    }

    CFrameStats m_stats;
};

constexpr float NO_RATE = 1e10f;

struct medianCase_t {
    const char* label;
    std::vector<uint64_t> intervalsMs;
    float expected;
};

TEST_F(FrameStatsTest, CurrentRateIsTheEighthSmallestDistinctRecentRate) {
    const medianCase_t cases[] = {
        {"no frame yet", {}, NO_RATE},
        {"seven distinct rates", {10, 20, 25, 40, 50, 8, 5}, NO_RATE},
        // 20, 25, 40, 50, 100, 125, 200, 250: the eighth is the largest.
        {"eight distinct rates", {10, 20, 25, 40, 50, 8, 5, 4}, 250.0f},
        {"one steady rate never counts as eight", std::vector<uint64_t>(30, 16), NO_RATE},
        // 100 repeated stands for one distinct value.
        {"repeats count once", {10, 10, 10, 10, 20, 25, 40, 50, 8, 5, 4}, 250.0f},
        {"fifteen distinct rates give the true median", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         125.0f},
        // Only the last 15 count: the three slow frames have left the ring.
        {"older frames drop out", {100, 200, 300, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 125.0f},
    };
    for (const medianCase_t& c : cases) {
        SetUp();
        for (uint64_t interval : c.intervalsMs) Frame(interval * 1000);
        EXPECT_FLOAT_EQ(m_stats.m_currentFps, c.expected) << c.label;
    }
}

TEST_F(FrameStatsTest, ResetRestoresTheStartValues) {
    FifteenDistinctFrames();
    m_stats.Reset();
    EXPECT_EQ(m_stats.m_currentFps, 0.0f);
    EXPECT_EQ(m_stats.m_maxFps, -1.0f);
    EXPECT_EQ(m_stats.m_minFps, -1.0f);
    EXPECT_EQ(m_stats.m_averageFps, 1.0f);
    EXPECT_EQ(m_stats.m_spare[0], 0.0f);
    EXPECT_EQ(m_stats.m_spare[1], 0.0f);
}

TEST_F(FrameStatsTest, MaximumWaitsForTheHistoryWarmUpAndAverageFollowsTheHistory) {
    FifteenDistinctFrames();
    m_stats.Reset();  // the rate ring is shared and stays full: every median is now 125
    // Each cycle of 15 frames lasts 120 ms: three history entries (1/30 s apart).
    for (int cycle = 0; cycle < 20; ++cycle) FifteenDistinctFrames();
    EXPECT_FLOAT_EQ(m_stats.m_currentFps, 125.0f);
    EXPECT_FLOAT_EQ(m_stats.m_minFps, 125.0f);
    EXPECT_EQ(m_stats.m_maxFps, -1.0f) << "fewer than 80 history steps: still warming up";
    EXPECT_EQ(m_stats.m_averageFps, 1.0f) << "nothing enters the history before the maximum is known";

    for (int cycle = 0; cycle < 100; ++cycle) FifteenDistinctFrames();
    EXPECT_FLOAT_EQ(m_stats.m_maxFps, 125.0f);
    EXPECT_FLOAT_EQ(m_stats.m_averageFps, 125.0f) << "the whole history is now filled with 125";

    // Slower frames lower the minimum; faster ones raise the maximum.
    for (int cycle = 0; cycle < 3; ++cycle) FifteenDistinctFrames(2000);
    EXPECT_FLOAT_EQ(m_stats.m_currentFps, 62.5f);
    EXPECT_FLOAT_EQ(m_stats.m_minFps, 62.5f);
    EXPECT_FLOAT_EQ(m_stats.m_maxFps, 125.0f);
    for (int cycle = 0; cycle < 3; ++cycle) FifteenDistinctFrames(500);
    EXPECT_FLOAT_EQ(m_stats.m_currentFps, 250.0f);
    EXPECT_FLOAT_EQ(m_stats.m_maxFps, 250.0f);
    EXPECT_FLOAT_EQ(m_stats.m_minFps, 62.5f);
}

}  // namespace
