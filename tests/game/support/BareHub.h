#pragma once
// The level hub alone on one object, with a memory store, for components that only listen to
// the hub's events: tests raise the events themselves. The time scale is the level's 2, and
// each frame is a fixed 0.02 real seconds (0.04 scaled).
#include <functional>

#include <gtest/gtest.h>

#include "framework/core/Engine.h"
#include "level/LevelFeature.h"
#include "platform/core/MemoryPreferenceStore.h"

namespace pm::testing {

class BareHubFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.02f;
    static constexpr float kScaledFrame = 2.0f * kFrame;

    pm::framework::Engine engine;
    pm::platform::MemoryPreferenceStore store;
    pm::framework::SceneObject& hubObject = engine.createObject("Level");
    GAME::Level::LevelFeature& level = hubObject.addComponent<GAME::Level::LevelFeature>();

    BareHubFixture() {
        engine.provide<pm::platform::PreferenceStore>(&store);
        engine.time().timeScale = 2.0f;
    }

    void frame() { engine.frame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until at least this much scaled time has passed.
    void runScaled(double seconds) {
        const double until = engine.time().time + seconds - 1e-6;
        while (engine.time().time < until) frame();
    }
};

}  // namespace pm::testing
