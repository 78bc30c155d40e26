#include "app/FrameDueClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pm::app {
namespace {

// Frames run in ten seconds of callbacks at `hertz`, each up to `jitter` ms off its slot.
int framesInTenSeconds(double hertz, double jitter) {
    FrameDueClock clock;
    std::uint32_t state = 7;
    int frames = 0;
    for (int k = 0; k < static_cast<int>(10 * hertz); ++k) {
        state = state * 1664525u + 1013904223u;
        const double offset =
            (static_cast<double>(state >> 8) / double(1u << 24) * 2.0 - 1.0) * jitter;
        if (clock.due(k * 1000.0 / hertz + offset)) ++frames;
    }
    return frames;
}

TEST(FrameDueClock, RunsSixtyFramesASecondOnEveryFastDisplay) {
    const struct {
        double hertz;
        int low, high;
    } cases[] = {
        {60, 597, 600},
        {75, 597, 603},
        {90, 597, 603},
        {120, 597, 603},
        {144, 597, 603},
        {240, 597, 603},
        // A slower display gets a frame from every callback.
        {30, 300, 300},
        {50, 500, 500},
    };
    for (const auto& c : cases) {
        const int frames = framesInTenSeconds(c.hertz, 1.0);
        EXPECT_GE(frames, c.low) << c.hertz << " Hz";
        EXPECT_LE(frames, c.high) << c.hertz << " Hz";
    }
}

TEST(FrameDueClock, AStallIsNotMadeUpWithBackToBackFrames) {
    FrameDueClock clock;
    EXPECT_TRUE(clock.due(0.0));
    EXPECT_TRUE(clock.due(16.7));
    // Half a second without callbacks (a hidden tab), then a 120 Hz display again.
    EXPECT_TRUE(clock.due(516.7));
    EXPECT_FALSE(clock.due(525.0));
    EXPECT_TRUE(clock.due(533.4));
}

}  // namespace
}  // namespace pm::app
