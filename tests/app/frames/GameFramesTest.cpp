// The game drawn in a real window while the autoplay player plays level 1: frames of the
// throwing view, of the cutting phase and of the level-complete screen, checked at pixels.
// Runs offscreen by default; the window test runs it again under Xvfb.
#include <gtest/gtest.h>

#include "app/support/WindowedGame.h"
#include "common/FPSDisplay.h"
#include "framework/camera/CameraRig.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "screens/LevelCompleteViewFeature.h"

namespace fw = pm::framework;

namespace {

using pm::testing::sameHue;

// Played from level 1 by the autoplay player.
struct Game : pm::testing::WindowedGame {
    Game() { start(1); }
};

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
            if (sameHue(glm::vec3(game.pixel(frame, glm::vec2(at))), glm::vec3(ref->currentColor))) ++matching;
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
        EXPECT_TRUE(sameHue(glm::vec3(drawn), glm::vec3(authored))) << drawn.r << " " << drawn.g << " " << drawn.b;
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
