/*
 * Averages frames over spans of at least a second: a first call, then 60 more ending 1.0 s later,
 * reports 60 / 1.0 = 60.
 */
#include "app/FrameRateMeter.h"

namespace pm::app {

std::optional<double> FrameRateMeter::frame(Clock::time_point now) {
    if (!start_) {
        start_ = now;
        frames_ = 0;
        return std::nullopt;
    }
    ++frames_;
    const double elapsed = std::chrono::duration<double>(now - *start_).count();
    if (elapsed < 1.0) return std::nullopt;
    const double rate = static_cast<double>(frames_) / elapsed;
    start_ = now;
    frames_ = 0;
    return rate;
}

}  // namespace pm::app
