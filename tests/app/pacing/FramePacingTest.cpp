// When the next frame of a window run is due, and the measured rate --show-fps logs, worked
// out on made-up moments so that nothing sleeps or depends on the machine's speed.
#include <gtest/gtest.h>

#include <chrono>

#include "app/FramePacer.h"
#include "app/FrameRateMeter.h"

using pm::app::FramePacer;
using pm::app::FrameRateMeter;
using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

namespace {

Clock::time_point at(double milliseconds) {
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(milliseconds)));
}

double ms(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

}  // namespace

TEST(FramePacer, TargetRateIsTheGamesOrTheDisplaysOrSixty) {
    EXPECT_EQ(FramePacer(false, 75).rateFor(60), 60.0);
    EXPECT_EQ(FramePacer(false, 75).rateFor(-1), 75.0);
    EXPECT_EQ(FramePacer(false, 0).rateFor(-1), 60.0);
}

TEST(FramePacer, QuickFramesWaitUntilDueAndTheRateHolds) {
    FramePacer pacer(false, 0);
    double start = 0.0;
    pacer.schedule(at(start), 50);  // the first frame only sets the clock
    for (int i = 0; i < 10; ++i) {
        // Each frame takes 3 ms of a 20 ms period: the next starts one period after the last.
        const double due = ms(pacer.schedule(at(start + 3.0), 50));
        EXPECT_NEAR(due, start + 20.0, 1e-3) << i;
        start = due;
    }
}

TEST(FramePacer, LateFramesAreMadeUpAndAStallStartsAfresh) {
    FramePacer pacer(false, 0);
    pacer.schedule(at(0.0), 50);  // due: 20
    EXPECT_NEAR(ms(pacer.schedule(at(1.0), 50)), 20.0, 1e-3);
    // 25 ms late (a slow wake-up): start at once, and the next ones keep the old beat.
    EXPECT_NEAR(ms(pacer.schedule(at(65.0), 50)), 65.0, 1e-3);
    EXPECT_NEAR(ms(pacer.schedule(at(66.0), 50)), 66.0, 1e-3);
    EXPECT_NEAR(ms(pacer.schedule(at(67.0), 50)), 80.0, 1e-3);
    // A stall of a second: no burst of frames to catch up, a new beat from now.
    EXPECT_NEAR(ms(pacer.schedule(at(1100.0), 50)), 1100.0, 1e-3);
    EXPECT_NEAR(ms(pacer.schedule(at(1101.0), 50)), 1120.0, 1e-3);
}

TEST(FramePacer, WithVsyncAFrameEndingCloseToDueFollowsTheDisplay) {
    FramePacer pacer(true, 60);
    pacer.schedule(at(0.0), 60);  // due: 16.667
    // A display slightly faster than 60 Hz: each frame ends 1 ms early. No sleep on top of
    // the refresh; the beat moves to the display's.
    double now = 0.0;
    for (int i = 0; i < 5; ++i) {
        now += 15.667;
        EXPECT_NEAR(ms(pacer.schedule(at(now), 60)), now, 1e-3) << i;
    }
    // A frame that ends well before due (the driver only claimed to wait) still waits.
    now += 3.0;
    EXPECT_NEAR(ms(pacer.schedule(at(now), 60)), now - 3.0 + 16.667, 1e-2);
}

TEST(FrameRateMeter, ReportsFramesPerSecondOnceASecond) {
    FrameRateMeter meter;
    EXPECT_FALSE(meter.frame(at(0.0)));
    std::optional<double> reported;
    int reports = 0;
    for (int i = 1; i <= 120; ++i) {
        if (auto r = meter.frame(at(i * 1000.0 / 60.0))) {
            reported = r;
            ++reports;
        }
    }
    EXPECT_EQ(reports, 2);
    ASSERT_TRUE(reported);
    EXPECT_NEAR(*reported, 60.0, 1e-6);
    // One-second frames are one frame a second, however long the gap.
    meter.restart();
    EXPECT_FALSE(meter.frame(at(10000.0)));
    EXPECT_NEAR(*meter.frame(at(12000.0)), 0.5, 1e-9);
}
