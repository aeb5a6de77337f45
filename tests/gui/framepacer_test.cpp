// The pacing rules of the canvases and the status text throttle, driven
// with made-up times (milliseconds): no display, no event loop.
#include <gtest/gtest.h>

#include <cmath>

#include "common/framepacer.h"
#include "common/textthrottle.h"

namespace {

constexpr double PERIOD_60 = 1000.0 / 60.0;

TEST(FramePacer, RefreshRateGivesThePeriodAndAnUnknownRateIsSixtyHertz) {
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.GetPeriod(), PERIOD_60);
    const struct {
        int hz;
        double period;
    } cases[] = {{144, 1000.0 / 144}, {50, 20.0}, {0, PERIOD_60}, {-1, PERIOD_60}, {60, PERIOD_60}};
    for (const auto& c : cases) {
        pacer.SetRefreshRate(c.hz);
        EXPECT_DOUBLE_EQ(pacer.GetPeriod(), c.period) << c.hz;
    }
}

TEST(FramePacer, AStillPictureIsDrawnOncePerRequestAtTheNextSlot) {
    FramePacer pacer;
    ASSERT_TRUE(pacer.WantsFrame()) << "a new canvas draws its first frame";
    EXPECT_TRUE(pacer.IsDue(0.0));
    pacer.FrameDrawn(0.0);
    EXPECT_FALSE(pacer.WantsFrame());
    EXPECT_FALSE(pacer.IsDue(1000.0));
    EXPECT_EQ(pacer.NextDelay(5.0, true), FramePacer::WATCH_MS);

    // Asked for 5 ms after the last frame: drawn a period after it.
    pacer.Request();
    EXPECT_FALSE(pacer.IsDue(5.0));
    EXPECT_EQ(pacer.NextDelay(5.0, true), static_cast<int>(std::ceil(PERIOD_60 - 5.0)));
    EXPECT_TRUE(pacer.IsDue(17.0));
    pacer.FrameDrawn(17.0);
    EXPECT_FALSE(pacer.WantsFrame());

    // Asked for long after: drawn at once.
    pacer.Request();
    EXPECT_TRUE(pacer.IsDue(5000.0));
    EXPECT_EQ(pacer.NextDelay(5000.0, true), 1);
    // Hidden, only the watch runs, whatever is wanted.
    EXPECT_EQ(pacer.NextDelay(5000.0, false), FramePacer::WATCH_MS);
}

// The timer fires a little late each time (whole milliseconds, a busy
// loop); the slots stay a period apart, so the rate holds at the refresh.
TEST(FramePacer, AMovingPictureKeepsTheRhythmOfTheRefresh) {
    FramePacer pacer;
    pacer.SetMoving(true);
    double now = 0.0;
    pacer.FrameDrawn(now);
    for (int frame = 1; frame <= 600; ++frame) {
        now += pacer.NextDelay(now, true) + (frame % 3 == 0 ? 2.5 : 0.4);  // late by up to 2.5 ms
        ASSERT_TRUE(pacer.IsDue(now)) << frame;
        pacer.FrameDrawn(now);
        ASSERT_TRUE(pacer.WantsFrame());
    }
    // 600 frames at 60 Hz take ten seconds, give or take the last delay.
    EXPECT_NEAR(now, 10000.0, PERIOD_60 + 3.0);
}

TEST(FramePacer, ALateOrEarlyFrameStartsTheRhythmAfresh) {
    const struct {
        const char* name;
        double drawnAt;    // the slot is at PERIOD_60
        double nextSlot;   // where the next frame is due
    } cases[] = {
        {"in time", PERIOD_60 + 3.0, 2 * PERIOD_60},
        {"more than a period late", 3 * PERIOD_60, 4 * PERIOD_60},
        {"early (a paint)", 4.0, 4.0 + PERIOD_60},
    };
    for (const auto& c : cases) {
        FramePacer pacer;
        pacer.SetMoving(true);
        pacer.FrameDrawn(0.0);
        pacer.FrameDrawn(c.drawnAt);
        EXPECT_FALSE(pacer.IsDue(c.nextSlot - 1.5)) << c.name;
        EXPECT_TRUE(pacer.IsDue(c.nextSlot)) << c.name;
    }
}

TEST(FramePacer, UnpacedFramesComeBackToBackWhateverThePicture) {
    FramePacer pacer;
    pacer.FrameDrawn(0.0);
    pacer.SetUnpaced(true);
    for (double now : {0.5, 1.0, 2.0}) {
        EXPECT_TRUE(pacer.IsDue(now));
        EXPECT_EQ(pacer.NextDelay(now, true), FramePacer::UNPACED_MS);
        pacer.FrameDrawn(now);
    }
    pacer.SetUnpaced(false);
    EXPECT_FALSE(pacer.WantsFrame());
}

// Offers every 10 ms for a second: shown at once, then once per quarter
// second, each time the latest value.
TEST(TextThrottle, AValueIsShownAtMostOncePerIntervalAndTheLastOneWaits) {
    TextThrottle throttle(250.0);
    int shown = 0;
    double lastShown = -1.0;
    for (double now = 0.0; now < 1000.0; now += 10.0) {
        if (throttle.Due(now)) {
            throttle.Shown(now);
            ++shown;
            lastShown = now;
        }
        if (throttle.Offer(now)) {
            throttle.Shown(now);
            ++shown;
            lastShown = now;
        }
    }
    EXPECT_EQ(shown, 4);  // at 0, 250, 500 and 750
    EXPECT_EQ(lastShown, 750.0);
    // The offer at 990 waits until a quarter second after 750.
    EXPECT_EQ(throttle.Delay(990.0), 10);
    EXPECT_FALSE(throttle.Due(999.0));
    EXPECT_TRUE(throttle.Due(1000.0));
    throttle.Shown(1000.0);
    EXPECT_EQ(throttle.Delay(1001.0), -1) << "nothing waits";
}

}  // namespace
