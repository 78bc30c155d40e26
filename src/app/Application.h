#pragma once
// Sets up the engine with its facilities, the content's scenes and the store, then runs the
// window loop or the headless loop.
#include <functional>
#include <memory>

#include "app/Options.h"

namespace pm::app {

class Application {
public:
    explicit Application(Options options);
    ~Application();
    int run();
    // Hears how long each headless frame took, in milliseconds (benchmarks).
    void observeFrames(std::function<void(double milliseconds)> observer) { frameObserver_ = std::move(observer); }

    struct Parts;

private:
    int showStore();
    int runHeadless();
    int runWindow();
    void setUp(bool withWindow);
    bool autoplayFinished(int& exitCode);

    Options options_;
    std::unique_ptr<Parts> parts_;
    std::function<void(double)> frameObserver_;
};

}  // namespace pm::app
