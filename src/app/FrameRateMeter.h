#pragma once
// Counts frames against real time and gives the measured rate once a second, for
// --show-fps.
#include <chrono>
#include <optional>

namespace pm::app {

class FrameRateMeter {
  public:
    using Clock = std::chrono::steady_clock;

    // A frame was shown at `now`. The frames per second since the last report, once at least
    // a second has passed; nothing otherwise. The first frame only starts the count.
    std::optional<double> frame(Clock::time_point now);
    // Forget the count (after a pause, whose wait is no frame time).
    void restart() { start_.reset(); }

  private:
    std::optional<Clock::time_point> start_;
    long frames_ = 0;
};

}  // namespace pm::app
