#include "app/FrameDueClock.h"

namespace pm::app {

namespace {
// A callback this much before the next frame is due is ordinary jitter and runs it; one
// earlier still is a faster display's extra callback.
constexpr double kEarlyToleranceMilliseconds = 2.0;
}  // namespace

FrameDueClock::FrameDueClock(double framesPerSecond)
    : frameMilliseconds_(1000.0 / framesPerSecond) {}

bool FrameDueClock::due(double nowMilliseconds) {
    if (!started_) {
        started_ = true;
        nextDue_ = nowMilliseconds;
    }
    if (nowMilliseconds < nextDue_ - kEarlyToleranceMilliseconds) return false;
    // Due times advance by whole frames; after a stall (a hidden tab) the clock starts again
    // from now instead of owing frames it cannot run.
    nextDue_ = nowMilliseconds > nextDue_ + frameMilliseconds_
                   ? nowMilliseconds + frameMilliseconds_
                   : nextDue_ + frameMilliseconds_;
    return true;
}

}  // namespace pm::app
