#pragma once
// Sets up the engine with its facilities, the content's scenes and the store, and the one
// frame loop for a window or a headless run.
#include <functional>
#include <memory>
#include <optional>

#include "app/GameLoop.h"
#include "app/Options.h"
#include "app/StartupTimes.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/OpenPreferenceStore.h"

namespace pm::app {

class Application {
  public:
    explicit Application(Options options);
    ~Application();

    // Sets the run up. An exit code when the run is already over (help, version, the store
    // shown, a failure to start); otherwise nothing, and loop() is ready to be driven.
    std::optional<int> start();
    GameLoop& loop() { return *loop_; }

    // Starts, then drives the loop to its end, waiting between frames of a window run until
    // each is due; the run's exit code.
    int run();

    // Hears how long each frame took, in milliseconds (benchmarks). Set before start().
    void observeFrames(std::function<void(double milliseconds)> observer) {
        frameObserver_ = std::move(observer);
    }
    // Hears where the time of each frame went, section by section (benchmarks). Set before
    // start(); switches the engine's frame profile on.
    void observeFrameProfiles(std::function<void(const pm::platform::FrameProfile&)> observer) {
        profileObserver_ = std::move(observer);
    }

    // Hears of the store as soon as start() has opened it, before anything is written (the
    // browser copies it to lasting storage after each write). Set before start().
    void observeStoreOpened(std::function<void(pm::platform::OpenedPreferenceStore&)> observer) {
        storeObserver_ = std::move(observer);
    }

    struct Parts;

  private:
    int showStore();
    // Makes --picture the next level's picture; false, with the reason logged, when it cannot.
    bool choosePicture();
    void setUpWindow();
    void setUp(bool withWindow);
    LoopSettings loopSettings() const;

    Options options_;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<GameLoop> loop_;
    std::function<void(double)> frameObserver_;
    StartupTimes startup_;
    std::function<void(const pm::platform::FrameProfile&)> profileObserver_;
    std::function<void(pm::platform::OpenedPreferenceStore&)> storeObserver_;
};

}  // namespace pm::app
