// The interface is drawn over the scene: while the autoplay player cuts with the straight
// knives, no pixel the interface covers changes when the knife is taken out of the frame,
// although the knife does pass under the interface (the cutting hint, the top bar).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/support/WindowedGame.h"
#include "framework/render/MeshRenderer.h"
#include "knives/KnivesFeature.h"

namespace fw = pm::framework;

namespace {

// Played by the autoplay player from the level given.
struct Game : pm::testing::WindowedGame {
    explicit Game(int fromLevel) { start(fromLevel); }
    fw::SceneObject* knife() const {
        auto* knives = engine->find<GAME::Knives::KnivesFeature>();
        return knives && knives->currentKnife ? &knives->currentKnife->sceneObject() : nullptr;
    }
    void showKnife(bool shown) {
        for (auto* r : knife()->getComponentsInChildren<fw::MeshRenderer>(true))
            r->setEnabled(shown);
    }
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
