#pragma once
// One frame of the running game, the same for every loop that drives it: the desktop calls
// frame() and then waits for the next frame to be due, the browser calls it from its
// per-frame callback, headless runs call it back to back. Nothing in a frame blocks: a
// paused frame returns at once.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/FrameRateMeter.h"
#include "app/StartupTimes.h"

namespace pm::platform {
class Window;
}
namespace pm::framework {
class Engine;
class InputSystem;
class RenderSystem;
}  // namespace pm::framework

namespace pm::app {

// Plays the game from inside the loop, as the autoplay player does.
class LoopPlayer {
  public:
    virtual ~LoopPlayer() = default;
    // Called once a frame, after the pointer's frame began and before the engine's frame.
    virtual void beforeFrame(float unscaledDt) = 0;
    virtual bool finished() const = 0;
    virtual int exitCode() const = 0;
};

struct LoopSettings {
    // Step a fixed 1/60 s a frame instead of the clock, so a run repeats exactly.
    bool fixedStep = false;
    // End the run after this many frames.
    std::optional<long> frameLimit;
    // Write this frame as a PNG, then end the run.
    std::string screenshot;
    long screenshotFrame = 0;
    // Log the measured frame rate once a second as "fps N.N".
    bool logFrameRate = false;
};

class GameLoop {
  public:
    // The window and its renderer are absent in headless runs; the player without --autoplay.
    GameLoop(pm::framework::Engine& engine, pm::framework::InputSystem& input,
             pm::platform::Window* window, pm::framework::RenderSystem* render, LoopPlayer* player,
             LoopSettings settings);

    // Runs one frame. False once the run has ended; exitCode() then says how.
    bool frame();
    int exitCode() const { return exitCode_; }
    bool ended() const { return ended_; }
    // While the window has lost focus or is minimised no game time passes.
    bool paused() const { return paused_; }
    long framesRun() const { return frames_; }

    // Hears how long each engine frame took, in milliseconds (benchmarks).
    void observeFrames(std::function<void(double milliseconds)> observer) {
        frameObserver_ = std::move(observer);
    }

    // Marks the first frames in `times` and logs them once the play scene has been drawn (in
    // a headless run: has run its first frame).
    void logStartup(StartupTimes* times) { startup_ = times; }

  private:
    bool frameBody();
    void markStartup(bool playSceneRan);
    // Window events of this frame; false when the window was closed.
    bool pollWindow();
    float nextDelta();
    void logFrameRate();
    bool end(int code);

    pm::framework::Engine& engine_;
    pm::framework::InputSystem& input_;
    pm::platform::Window* window_;
    pm::framework::RenderSystem* render_;
    LoopPlayer* player_;
    LoopSettings settings_;
    std::function<void(double)> frameObserver_;
    std::chrono::steady_clock::time_point last_;
    FrameRateMeter rate_;
    StartupTimes* startup_ = nullptr;
    long frames_ = 0;
    bool paused_ = false;
    bool screenshotTaken_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
};

}  // namespace pm::app
