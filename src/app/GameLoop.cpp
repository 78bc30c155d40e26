/*
 * Runs the game one frame at a time: window events, the time step, the player's input, the engine,
 * then screenshot, display and the checks that end the run. The pointer's frame begins first, so
 * that window events and the player both feed the frame the engine is about to run. The run's
 * normal endings go through end(), which settles the exit code and tells the engine; an exception
 * is caught in frame() instead. Once ended_ is set, further calls return false without running
 * anything.
 */
#include "app/GameLoop.h"

#include <cstdio>
#include <exception>
#include <string>

#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/render/RenderSystem.h"
#include "picture/PictureInbox.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"

namespace pm::app {

namespace {
// Fixed-step runs advance 60 frames a second, so every run of a level is the same.
constexpr float kFixedFrameSeconds = 1.0f / 60.0f;
}  // namespace

GameLoop::GameLoop(pm::framework::Engine& engine, pm::framework::InputSystem& input,
                   pm::platform::Window* window, pm::framework::RenderSystem* render,
                   LoopPlayer* player, LoopSettings settings)
    : engine_(engine),
      input_(input),
      window_(window),
      render_(render),
      player_(player),
      settings_(std::move(settings)),
      last_(std::chrono::steady_clock::now()) {}

bool GameLoop::frame() {
    if (ended_) return false;
    try {
        return frameBody();
    } catch (const std::exception& e) {
        // A frame that throws ends the run here, so no caller (the browser's callback
        // least of all) has to catch.
        pm::platform::log().error(e.what());
        ended_ = true;
        exitCode_ = 1;
        return false;
    }
}

bool GameLoop::frameBody() {
    input_.pointer().beginFrame();
    if (window_ && !pollWindow()) return end(0);
    // Taken even while paused, so last_ keeps up with the clock.
    const float dt = nextDelta();
    if (paused_) return true;

    if (player_) player_->beforeFrame(dt);
    // Read before the engine's frame, which may change the scene: markStartup() needs to know
    // which scene this frame began in.
    const bool playScene = engine_.activeSceneName() == "Game";
    const auto started = std::chrono::steady_clock::now();
    engine_.frame(dt);
    if (frameObserver_) {
        frameObserver_(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count());
    }
    ++frames_;

    // frames_ already counts this frame, so screenshotFrame 60 saves after the 60th frame, and 0
    // after the first.
    if (render_ && !settings_.screenshot.empty() && frames_ >= settings_.screenshotFrame) {
        // Set even if saving then fails: end() gets code 1 for that, and its message about a run
        // that stopped too early would be wrong.
        screenshotTaken_ = true;
        return end(render_->saveScreenshot(settings_.screenshot) ? 0 : 1);
    }
    if (window_) window_->present();
    if (settings_.logFrameRate) logFrameRate();
    if (startup_) markStartup(playScene);
    // Checked before the frame limit, so a player that finishes on the last allowed frame still
    // decides the exit code.
    if (player_ && player_->finished()) return end(player_->exitCode());
    if (settings_.frameLimit && frames_ >= *settings_.frameLimit) return end(0);
    return true;
}

bool GameLoop::pollWindow() {
    auto& pointer = input_.pointer();
    for (const auto& event : window_->pollEvents()) {
        using Type = pm::platform::WindowEvent::Type;
        if (event.type == Type::quit) return false;
        // Losing focus and being minimised can arrive together; paused_ lets only the first notify
        // the engine, and likewise only the first resume event.
        const bool pause = event.type == Type::focusLost || event.type == Type::minimised;
        const bool resume = event.type == Type::focusGained || event.type == Type::restored;
        // Fixed-step runs show a set moment of the game, whatever the window's focus.
        if (pause && !paused_ && !settings_.fixedStep) {
            paused_ = true;
            engine_.notifyPause(true);
        } else if (resume && paused_) {
            paused_ = false;
            engine_.notifyPause(false);
            last_ = std::chrono::steady_clock::now();  // no game time passes while paused
            rate_.restart();
        }
        // With a player driving the pointer, real mouse or touch events would disturb its presses,
        // so they are dropped.
        if (!player_) pm::platform::feedInput(event, pointer);
        if (event.type == Type::fileDropped) {
            if (auto* inbox = engine_.service<GAME::Picture::PictureInbox>())
                inbox->deliverFile(event.path);
        }
        if (event.type == Type::resized) pointer.setScreenSize(event.size.x, event.size.y);
    }
    return true;
}

float GameLoop::nextDelta() {
    const auto now = std::chrono::steady_clock::now();
    const float real = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return settings_.fixedStep ? kFixedFrameSeconds : real;
}

void GameLoop::markStartup(bool playSceneRan) {
    if (frames_ == 1) startup_->mark("first frame");
    if (!playSceneRan) return;
    startup_->mark(window_ ? "play scene drawn" : "play scene's first frame");
    pm::platform::log().info(startup_->summary());
    // Clearing the pointer makes this report once; frame() tests it before each call.
    startup_ = nullptr;
}

void GameLoop::logFrameRate() {
    if (auto rate = rate_.frame(std::chrono::steady_clock::now())) {
        char line[32];
        std::snprintf(line, sizeof line, "fps %.1f", *rate);
        pm::platform::log().info(line);
    }
}

// Returns false whatever the code, so frameBody() can return its result directly. A code that is
// already non-zero is kept.
bool GameLoop::end(int code) {
    if (!settings_.screenshot.empty() && !screenshotTaken_) {
        // Asked for a picture and got none: that is a failed run, whatever else went well.
        pm::platform::log().error("No screenshot written to " + settings_.screenshot +
                                  ": the run ended after " + std::to_string(frames_) +
                                  " frames, before frame " +
                                  std::to_string(settings_.screenshotFrame));
        if (code == 0) code = 1;
    }
    engine_.notifyQuit();
    ended_ = true;
    exitCode_ = code;
    return false;
}

}  // namespace pm::app
