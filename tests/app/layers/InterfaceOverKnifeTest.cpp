// The interface is drawn over the scene: while the autoplay player cuts with the straight
// knives, no pixel the interface covers changes when the knife is taken out of the frame,
// although the knife does pass under the interface (the cutting hint, the top bar).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/AutoplayPlayer.h"
#include "content/GameContent.h"
#include "framework/audio/AudioSystem.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/render/MeshRenderer.h"
#include "framework/render/RenderSystem.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/UiSystem.h"
#include "knives/KnivesFeature.h"
#include "level/LevelFeature.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"

namespace fw = pm::framework;

namespace {

struct Game {
    explicit Game(int fromLevel) {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = std::make_unique<pm::platform::Window>();
        engine = std::make_unique<fw::Engine>();
        engine->provide<pm::platform::PreferenceStore>(&store);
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
        engine->provide<pm::platform::Haptics>(&haptics);
        for (fw::EngineSystem* s : std::initializer_list<fw::EngineSystem*>{
                 input.get(), physics.get(), ui.get(), tweens.get(), audio.get(), render.get()})
            engine->addSystem(*s);
        GAME::Content::registerScenes(*engine, GAME::Content::assetsDirectory());
        player = std::make_unique<pm::app::AutoplayPlayer>(*engine, 1, fromLevel);
        engine->loadScene("Preload");
    }
    ~Game() {
        player.reset();
        engine.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            input->pointer().beginFrame();
            player->beforeFrame(1.0f / 60.0f);
            engine->frame(1.0f / 60.0f);
        }
    }
    GAME::Level::LevelFeature* level() const { return engine->find<GAME::Level::LevelFeature>(); }
    fw::SceneObject* knife() const {
        auto* knives = engine->find<GAME::Knives::KnivesFeature>();
        return knives && knives->currentKnife ? &knives->currentKnife->sceneObject() : nullptr;
    }
    void showKnife(bool shown) {
        for (auto* r : knife()->getComponentsInChildren<fw::MeshRenderer>(true))
            r->setEnabled(shown);
    }

    pm::platform::MemoryPreferenceStore store;
    pm::platform::NullHaptics haptics;
    std::unique_ptr<pm::platform::Window> window;
    std::unique_ptr<fw::Engine> engine;
    std::unique_ptr<fw::InputSystem> input;
    std::unique_ptr<fw::PhysicsSystem> physics;
    std::unique_ptr<fw::UiSystem> ui;
    std::unique_ptr<fw::Tweens> tweens;
    std::unique_ptr<fw::AudioSystem> audio;
    std::unique_ptr<fw::RenderSystem> render;
    std::unique_ptr<pm::app::AutoplayPlayer> player;
};

int difference(const pm::platform::Rgba8& a, const pm::platform::Rgba8& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct Tally {
    int underInterface = 0;  // knife pixels beneath opaque interface
    int changed = 0;         // of those, pixels the knife changed in the finished frame
};

// One moment: the frame as played, and the same moment without the knife, the scene alone
// with and without it, and the interface alone over black and over white.
Tally inspect(Game& game) {
    game.render->draw();
    const pm::platform::Image played = game.render->lastFrame();
    game.render->drawSceneOnly();
    const pm::platform::Image scene = game.render->lastFrame();
    game.showKnife(false);
    game.render->draw();
    const pm::platform::Image withoutKnife = game.render->lastFrame();
    game.render->drawSceneOnly();
    const pm::platform::Image sceneWithoutKnife = game.render->lastFrame();
    game.showKnife(true);
    game.render->drawInterfaceOnly({0.0f, 0.0f, 0.0f, 1.0f});
    const pm::platform::Image overBlack = game.render->lastFrame();
    game.render->drawInterfaceOnly({1.0f, 1.0f, 1.0f, 1.0f});
    const pm::platform::Image overWhite = game.render->lastFrame();

    Tally tally;
    for (std::size_t i = 0; i < played.pixels.size(); ++i) {
        const bool knife = difference(scene.pixels[i], sceneWithoutKnife.pixels[i]) > 8;
        const bool opaqueInterface = difference(overBlack.pixels[i], overWhite.pixels[i]) <= 2;
        if (!knife || !opaqueInterface) continue;
        ++tally.underInterface;
        if (difference(played.pixels[i], withoutKnife.pixels[i]) > 2) ++tally.changed;
    }
    return tally;
}

class InterfaceOverKnife : public ::testing::TestWithParam<int> {};

TEST_P(InterfaceOverKnife, NoInterfacePixelIsCoveredByTheKnife) {
    Game game(GetParam());
    ASSERT_TRUE([&] {
        for (int i = 0; i < 3000; ++i) {
            if (game.level() && game.knife() && game.level()->allowControl) return true;
            game.frames(1);
        }
        return false;
    }());
    const auto type = game.level()->currentKnifeType;
    ASSERT_NE(type, GAME::Level::LevelFeature::knifeType::circle)
        << "a level with a straight knife";
    Tally total;
    for (int sample = 0; sample < 24; ++sample) {
        game.frames(25);
        ASSERT_NE(game.knife(), nullptr);
        const Tally t = inspect(game);
        total.underInterface += t.underInterface;
        total.changed += t.changed;
    }
    std::printf("[ figure ] level %d: %d knife pixels under the interface, %d of them shown\n",
                GetParam(), total.underInterface, total.changed);
    EXPECT_GT(total.underInterface, 0) << "the knife never passed under the interface";
    EXPECT_EQ(total.changed, 0);
}

// Level 3 has the vertical knife and level 4 the diagonal one, which reach the top bar.
INSTANTIATE_TEST_SUITE_P(StraightKnives, InterfaceOverKnife, ::testing::Values(3, 4));

}  // namespace
