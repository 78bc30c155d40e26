#pragma once
// Which of the browser's per-frame callbacks run a game frame. The browser calls back at the
// display's rate; the game runs 60 frames a second on a 60, 90, 120 or 144 Hz display alike,
// so a finger's slide moves the knife the same everywhere. Slower displays run a frame on
// every callback.
namespace pm::app {

class FrameDueClock {
  public:
    explicit FrameDueClock(double framesPerSecond = 60.0);

    // Whether the callback at `nowMilliseconds` runs a frame; a frame that runs is counted.
    bool due(double nowMilliseconds);

  private:
    double frameMilliseconds_;
    double nextDue_ = 0.0;
    bool started_ = false;
};

}  // namespace pm::app
