#include "app/FramePacer.h"

#include <thread>

#include "app/GameLoop.h"

namespace pm::app {

namespace {
// A paused game only waits for its window to come back.
constexpr auto kPausedWait = std::chrono::milliseconds(50);
// A frame that ends this close to its due time was held back by the display's refresh;
// sleeping on top would beat against it and drop frames.
constexpr auto kVsyncSlack = std::chrono::microseconds(2000);
constexpr int kFallbackRate = 60;
// A frame later than this many periods is a stall: the beat starts afresh. Anything less
// is made up by starting the next frames at once, so a busy machine's late wake-ups do not
// lower the rate.
constexpr int kCatchUpPeriods = 3;
}  // namespace

FramePacer::FramePacer(bool vsync, int refreshRate) : vsync_(vsync), refreshRate_(refreshRate) {}

double FramePacer::rateFor(int targetFrameRate) const {
    if (targetFrameRate > 0) return targetFrameRate;
    return refreshRate_ > 0 ? refreshRate_ : kFallbackRate;
}

FramePacer::Clock::time_point FramePacer::schedule(Clock::time_point now, int targetFrameRate) {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / rateFor(targetFrameRate)));
    if (!next_) next_ = now;
    Clock::time_point due = *next_;
    const auto slack =
        vsync_ ? std::chrono::duration_cast<Clock::duration>(kVsyncSlack) : Clock::duration::zero();
    if (now >= due - slack && now < due) {
        due = now;  // the display paced this frame: follow it
    } else if (now > due + kCatchUpPeriods * period) {
        due = now;  // far behind (a slow frame, a stall): start afresh, do not race to catch up
    } else if (now >= due) {
        // A little late: the next frame comes sooner, so the rate holds on average.
        next_ = due + period;
        return now;
    }
    next_ = due + period;
    return due;
}

void FramePacer::pace(const GameLoop& loop, int targetFrameRate) {
    if (loop.paused()) {
        std::this_thread::sleep_for(kPausedWait);
        next_.reset();
        return;
    }
    const auto now = Clock::now();
    const auto due = schedule(now, targetFrameRate);
    if (due > now) std::this_thread::sleep_until(due);
}

}  // namespace pm::app
