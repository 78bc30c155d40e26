#pragma once
// The authored game as the application runs it, headless: both scenes registered from the
// shipped assets, with a memory store, input, physics, UI and tweens, stepped at 60 frames a
// second. The pointer is fed through the input layer, as a finger would.
#include <string>

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "framework/camera/CameraRig.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/UiSystem.h"
#include "level/LevelFeature.h"
#include "platform/core/MemoryPreferenceStore.h"

namespace pm::testing {

// The game and the calls that drive it, for tests that hold more than one play or keep one
// as a member.
class HeadlessPlay {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    framework::Engine engine;
    platform::MemoryPreferenceStore store;
    framework::InputSystem input{engine, 540, 960};
    framework::PhysicsSystem physics{engine};
    framework::UiSystem ui{engine, input.pointer()};
    framework::Tweens tweens{engine};

    HeadlessPlay() {
        engine.provide<platform::PreferenceStore>(&store);
        engine.provide<framework::InputSystem>(&input);
        engine.provide<framework::PhysicsSystem>(&physics);
        engine.provide<framework::UiSystem>(&ui);
        engine.provide<framework::Tweens>(&tweens);
        engine.addSystem(input);
        engine.addSystem(physics);
        engine.addSystem(ui);
        engine.addSystem(tweens);
    }

    // Registers both scenes and loads the start-up scene, which moves on to the play scene
    // at the end of its first frame.
    void start() {
        GAME::Content::registerScenes(engine, GAME::Content::assetsDirectory());
        engine.loadScene("Preload");
        frame();
    }

    void frame() {
        input.pointer().beginFrame();
        engine.frame(kFrame);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Runs frames until `done` holds, at most `limit` of them; false if it never did.
    template <class F>
    bool runUntil(F&& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) frame();
        return done();
    }

    GAME::Level::LevelFeature& level() {
        auto* hub = engine.find<GAME::Level::LevelFeature>();
        EXPECT_NE(hub, nullptr);
        return *hub;
    }

    glm::vec2 screenOf(const glm::vec3& world) {
        return glm::vec2(framework::MainCamera::main(engine)->worldToScreenPoint(world));
    }
    void press(glm::vec2 at) {
        input.pointer().beginFrame();
        input.pointer().press(at.x, at.y);
        engine.frame(kFrame);
    }
    void moveTo(glm::vec2 at) {
        input.pointer().beginFrame();
        input.pointer().moveTo(at.x, at.y);
        engine.frame(kFrame);
    }
    void release(glm::vec2 at) {
        input.pointer().beginFrame();
        input.pointer().release(at.x, at.y);
        engine.frame(kFrame);
    }
    // A drag of `steps` frames in a straight line.
    void drag(glm::vec2 from, glm::vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) moveTo(glm::mix(from, to, static_cast<float>(i) / steps));
    }
};

// The same as a test fixture.
class ContentPlayScene : public ::testing::Test, public HeadlessPlay {};

// Counts the raises of a hub event.
struct RaiseCount {
    int count = 0;
    void on() { ++count; }
    template <class A>
    void onWith(A) {
        ++count;
    }
};

}  // namespace pm::testing
