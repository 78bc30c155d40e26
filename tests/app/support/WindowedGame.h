#pragma once
// The authored game drawn in a real window, as the application runs it: every system, a
// memory store, no haptics, both scenes from the shipped assets, stepped at 60 frames a
// second. Offscreen unless SDL_VIDEODRIVER names another driver (the window tests run some
// of these under Xvfb). Services a test adds (engine->provide) go in before start().
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "app/AutoplayPlayer.h"
#include "content/GameContent.h"
#include "framework/audio/AudioSystem.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/render/RenderSystem.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/UiSystem.h"
#include "level/LevelFeature.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"

namespace pm::testing {

class WindowedGame {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    WindowedGame() {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        namespace fw = framework;
        window = std::make_unique<platform::Window>();
        engine = std::make_unique<fw::Engine>();
        engine->provide<platform::PreferenceStore>(&store);
        const glm::ivec2 size = window->drawableSize();
        input = std::make_unique<fw::InputSystem>(*engine, size.x, size.y);
        physics = std::make_unique<fw::PhysicsSystem>(*engine);
        ui = std::make_unique<fw::UiSystem>(*engine, input->pointer());
        tweens = std::make_unique<fw::Tweens>(*engine);
        audio = std::make_unique<fw::AudioSystem>(*engine, false);
        render = std::make_unique<fw::RenderSystem>(*engine, *window);
        engine->provide<fw::InputSystem>(input.get());
        engine->provide<fw::PhysicsSystem>(physics.get());
        engine->provide<fw::UiSystem>(ui.get());
        engine->provide<fw::Tweens>(tweens.get());
        engine->provide<fw::AudioSystem>(audio.get());
        engine->provide<platform::Haptics>(&haptics);
        engine->provide<fw::RenderSystem>(render.get());
        for (fw::EngineSystem* s : std::initializer_list<fw::EngineSystem*>{
                 input.get(), physics.get(), ui.get(), tweens.get(), audio.get(), render.get()})
            engine->addSystem(*s);
    }
    ~WindowedGame() {
        player.reset();
        engine.reset();
    }

    // Registers both scenes and loads the start-up scene; with a level, the autoplay player
    // plays from it.
    void start(std::optional<int> autoplayFromLevel = std::nullopt) {
        GAME::Content::registerScenes(*engine, GAME::Content::assetsDirectory());
        if (autoplayFromLevel)
            player = std::make_unique<app::AutoplayPlayer>(*engine, 1, *autoplayFromLevel);
        engine->loadScene("Preload");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            input->pointer().beginFrame();
            if (player) player->beforeFrame(kFrame);
            engine->frame(kFrame);
        }
    }
    // Runs frames until `done` holds, at most `limit` of them; false if it never did.
    template <class F>
    bool framesUntil(int limit, F done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    // The colour drawn at a point given from the bottom left, as the screen counts.
    glm::vec4 pixel(const platform::Image& frame, glm::vec2 screen) const {
        const int x = static_cast<int>(screen.x);
        const int y = frame.height - 1 - static_cast<int>(screen.y);  // the image's top row is first
        const auto& p = frame.at(x, y);
        return glm::vec4(p.r, p.g, p.b, p.a) / 255.0f;
    }
    GAME::Level::LevelFeature* level() const { return engine->find<GAME::Level::LevelFeature>(); }

    platform::MemoryPreferenceStore store;
    platform::NullHaptics haptics;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<framework::Engine> engine;
    std::unique_ptr<framework::InputSystem> input;
    std::unique_ptr<framework::PhysicsSystem> physics;
    std::unique_ptr<framework::UiSystem> ui;
    std::unique_ptr<framework::Tweens> tweens;
    std::unique_ptr<framework::AudioSystem> audio;
    std::unique_ptr<framework::RenderSystem> render;
    std::unique_ptr<app::AutoplayPlayer> player;
};

// Lighting, the sheets' rounded faces and the bar of the knife change a colour's shade, not
// its hue: compare chromaticity, and brightness only loosely.
inline bool sameHue(glm::vec3 drawn, glm::vec3 authored) {
    const glm::vec3 a = drawn, b = glm::clamp(authored, 0.0f, 1.0f);
    const float sa = a.r + a.g + a.b, sb = b.r + b.g + b.b;
    if (sa < 0.05f || sb < 0.05f) return sa < 0.25f && sb < 0.25f;
    return glm::length(a / sa - b / sb) < 0.09f;
}

}  // namespace pm::testing
