// The game drawn in a real window while the autoplay player plays level 1: frames of the
// throwing view, of the cutting phase and of the level-complete screen, checked at pixels.
// Runs offscreen by default; the window test runs it again under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/AutoplayPlayer.h"
#include "content/GameContent.h"
#include "framework/audio/AudioSystem.h"
#include "framework/camera/CameraRig.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/render/RenderSystem.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiSystem.h"
#include "common/FPSDisplay.h"
#include "level/LevelFeature.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"
#include "screens/LevelCompleteViewFeature.h"

namespace fw = pm::framework;

namespace {

struct Game {
    Game() {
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
        engine->provide<fw::RenderSystem>(render.get());
        for (fw::EngineSystem* s : std::initializer_list<fw::EngineSystem*>{input.get(), physics.get(), ui.get(),
                                                                            tweens.get(), audio.get(), render.get()}) {
            engine->addSystem(*s);
        }
        GAME::Content::registerScenes(*engine, GAME::Content::assetsDirectory());
        player = std::make_unique<pm::app::AutoplayPlayer>(*engine, 1, 1);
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
    template <class F>
    bool framesUntil(int limit, F done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    glm::vec4 pixel(const pm::platform::Image& frame, glm::vec2 screen) const {
        const int x = static_cast<int>(screen.x);
        const int y = frame.height - 1 - static_cast<int>(screen.y);  // the image's top row is first
        const auto& p = frame.at(x, y);
        return glm::vec4(p.r, p.g, p.b, p.a) / 255.0f;
    }
    GAME::Level::LevelFeature* level() const { return engine->find<GAME::Level::LevelFeature>(); }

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

// Lighting, the sheet's rounded faces and the bar of the knife change a colour's shade, not
// its hue: compare chromaticity, and brightness only loosely.
bool sameHue(glm::vec4 drawn, glm::vec4 authored) {
    const glm::vec3 a = glm::vec3(drawn), b = glm::clamp(glm::vec3(authored), 0.0f, 1.0f);
    const float sa = a.r + a.g + a.b, sb = b.r + b.g + b.b;
    if (sa < 0.05f || sb < 0.05f) return sa < 0.25f && sb < 0.25f;
    return glm::length(a / sa - b / sb) < 0.09f;
}

}  // namespace

TEST(GameFrames, ThrowingViewCuttingPhaseAndLevelComplete) {
    Game game;
    ASSERT_TRUE(game.framesUntil(600, [&] { return game.level() && !game.level()->objectsToThrow.empty(); }));
    game.frames(90);  // the tray has slid in
    {
        // The throwing view shows the object on its tray: its projected centre is not the
        // background's colour.
        auto frame = game.render->lastFrame();
        auto* camera = fw::MainCamera::main(*game.engine);
        auto& object = *game.level()->objectsToThrow.front();
        const glm::vec3 at = camera->worldToScreenPoint(object.transform().position());
        ASSERT_GT(at.z, 0.0f);
        const glm::vec4 onObject = game.pixel(frame, glm::vec2(at));
        const glm::vec4 corner = game.pixel(frame, {5.0f, frame.height * 0.5f});
        EXPECT_GT(glm::length(glm::vec3(onObject - corner)), 0.1f);
    }

    // Cutting: once the grid is out, most sheets show their picture's colour where they
    // project.
    ASSERT_TRUE(game.framesUntil(2400, [&] { return game.level()->allThrown && game.level()->cargoNum >= 1 &&
                                                    game.level()->allPasta.size() == 225; }));
    game.frames(240);
    {
        auto frame = game.render->lastFrame();
        auto* camera = fw::MainCamera::main(*game.engine);
        int checked = 0, matching = 0;
        for (auto& ref : game.level()->allPasta) {
            if (!ref) continue;
            const glm::vec3 at = camera->worldToScreenPoint(ref->transform().position() + glm::vec3(0, 0, 0.6f));
            if (at.z <= 0 || at.x < 1 || at.y < 1 || at.x >= frame.width - 1 || at.y >= frame.height - 1) continue;
            ++checked;
            if (sameHue(game.pixel(frame, glm::vec2(at)), ref->currentColor)) ++matching;
        }
        ASSERT_GT(checked, 150);
        // Parts flying past, the knife and the hint cover some sheets.
        EXPECT_GT(matching, checked * 6 / 10) << matching << " of " << checked;
    }

    // The level-complete screen: the next-level button is drawn in its green.
    auto* view = game.engine->find<GAME::LevelCompleteView::LevelCompleteViewFeature>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(game.framesUntil(12000, [&] {
        auto* refs = view->levelComplete.get();
        return refs && refs->nextLevelButtonPanel && refs->nextLevelButtonPanel->shown() &&
               refs->nextLevelButtonPanel->visibility() >= 0.99f;
    }));
    game.frames(2);
    {
        auto frame = game.render->lastFrame();
        auto* button = view->levelComplete->nextLevelButton.get();
        const glm::vec2 centre = button->getComponent<fw::UiRect>()->screenRect().center();
        const glm::vec4 drawn = game.pixel(frame, centre + glm::vec2(0, -30));
        const glm::vec4 authored = button->getComponent<fw::Image>()->color;
        EXPECT_TRUE(sameHue(drawn, authored)) << drawn.r << " " << drawn.g << " " << drawn.b;
    }
}

TEST(GameFrames, FrameRateLabelIsDrawnInTheTopLeftCornerOverEverything) {
    Game game;
    auto* display = game.engine->find<GAME::FPS::FPSDisplay>();
    ASSERT_NE(display, nullptr);
    auto labelPixels = [&] {
        const auto frame = game.render->lastFrame();
        const int height = GAME::FPS::FPSDisplay::labelHeight(frame.height);
        int count = 0;
        for (int y = 0; y < height; ++y) {  // the image's top row is first
            for (int x = 0; x < frame.width / 4; ++x) {
                const auto& p = frame.at(x, y);
                if (p.r < 40 && p.g < 40 && p.b > 90 && p.b < 170) ++count;
            }
        }
        return count;
    };
    game.frames(30);
    EXPECT_EQ(labelPixels(), 0);
    display->show = true;
    game.frames(1);
    EXPECT_GT(labelPixels(), 60);
}
