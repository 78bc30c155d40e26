#pragma once
// The desktop's wait between the frames of a real-time window run, so the game draws at its
// target frame rate instead of as fast as it can. Where the display's refresh already holds
// a frame back (vsync) it waits no more; where the driver only claims to, or offscreen, it
// sleeps until the next frame is due.
#include <chrono>
#include <optional>

namespace pm::app {

class GameLoop;

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // targetFrameRate as the engine's time holds it (-1: the platform's choice, which is the
    // display's refresh rate, or 60 when that is unknown).
    FramePacer(bool vsync, int refreshRate);

    // Called after each frame that did not end the run.
    void pace(const GameLoop& loop, int targetFrameRate);

    // The frames per second the pacer holds to for a target.
    double rateFor(int targetFrameRate) const;
    // When the next frame should start, given the moment the last one ended; also moves the
    // schedule on. Exposed for tests, which must not sleep.
    Clock::time_point schedule(Clock::time_point now, int targetFrameRate);

  private:
    bool vsync_;
    int refreshRate_;
    std::optional<Clock::time_point> next_;
};

}  // namespace pm::app
