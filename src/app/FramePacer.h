#pragma once
// The desktop's wait between frames of a real-time window run.
namespace pm::app {

class GameLoop;

class FramePacer {
  public:
    // Called after each frame that did not end the run.
    void pace(const GameLoop& loop);
};

}  // namespace pm::app
