#include "app/FramePacer.h"

#include <chrono>
#include <thread>

#include "app/GameLoop.h"

namespace pm::app {

namespace {
// A paused game only waits for its window to come back.
constexpr auto kPausedWait = std::chrono::milliseconds(50);
}  // namespace

void FramePacer::pace(const GameLoop& loop) {
    if (loop.paused()) std::this_thread::sleep_for(kPausedWait);
}

}  // namespace pm::app
