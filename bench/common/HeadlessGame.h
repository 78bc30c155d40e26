#pragma once
// The authored game as the application sets it up, headless, for benchmarks that drive it
// frame by frame: both scenes from the shipped assets, a memory store, input, physics, UI,
// tweens and a silent audio system whose mix the benchmark renders itself.
#include "content/GameContent.h"
#include "framework/audio/AudioSystem.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/UiSystem.h"
#include "platform/core/AppFacts.h"
#include "platform/core/MemoryPreferenceStore.h"

namespace pm::bench {

struct HeadlessGame {
    static constexpr float kFrame = 1.0f / 60.0f;

    framework::Engine engine;
    platform::MemoryPreferenceStore store;
    platform::AppFacts facts;
    framework::InputSystem input{engine, 540, 960};
    framework::PhysicsSystem physics{engine};
    framework::UiSystem ui{engine, input.pointer()};
    framework::Tweens tweens{engine};
    // Provided but not run as a system: the benchmark pulls the mix, as a device would.
    framework::AudioSystem audio{engine, false};

    explicit HeadlessGame(int level) {
        engine.provide<platform::PreferenceStore>(&store);
        engine.provide<platform::AppFacts>(&facts);
        engine.provide<framework::InputSystem>(&input);
        engine.provide<framework::PhysicsSystem>(&physics);
        engine.provide<framework::UiSystem>(&ui);
        engine.provide<framework::Tweens>(&tweens);
        engine.provide<framework::AudioSystem>(&audio);
        engine.addSystem(input);
        engine.addSystem(physics);
        engine.addSystem(ui);
        engine.addSystem(tweens);
        store.setInt("CurrentLevel", level);
        GAME::Content::registerScenes(engine, GAME::Content::assetsDirectory());
    }

    void start() { engine.loadScene("Preload"); }
};

}  // namespace pm::bench
