// The knife under the finger, in the running game at 60 frames a second with the shipped
// settings: the straight knives keep up with a slide, and the circle knife cuts as well when
// slid sideways, as its hint teaches, as when circled. The finger comes through the input
// layer; bench_knife_feel measures the same at length.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

#include "ContentPlayScene.h"
#include "common/SpriteTapCatcher.h"
#include "content/GameContent.h"
#include "framework/ui/UiRect.h"
#include "knives/KnivesFeature.h"
#include "screens/MainScreenFeature.h"

namespace pm::testing {
namespace {

using GAME::Level::LevelFeature;
using Knife = LevelFeature::knifeType;

// One play of a level from a fresh store, as ContentPlayScene sets the game up, up to the
// moment the finger holds the knife.
class KnifePlay : public HeadlessPlay {
  public:
    LevelFeature* hub() { return engine.find<LevelFeature>(); }
    glm::vec2 knifeOnScreen() { return screenOf(knives->currentKnife->transform().position()); }

    // Throws the level's object, waits for the knife and presses the centre of the touch
    // area, where the finger then rests.
    void holdTheKnife(int level, Knife expected) {
        store.setInt("CurrentLevel", level);
        GAME::Content::registerScenes(engine, GAME::Content::assetsDirectory());
        engine.loadScene("Preload");
        ASSERT_TRUE(runUntil([&] { return hub() && hub()->currentLevel == level; }, 10));
        LevelFeature& h = *hub();
        ASSERT_EQ(h.currentKnifeType, expected) << "level " << level << " has another knife";
        ASSERT_TRUE(runUntil([&] { return !h.objectsToThrow.empty(); }, 200));
        for (int i = 0; i < 110; ++i) frame();  // the tray's slide
        const glm::vec2 from = screenOf(h.objectsToThrow.front()->transform().position());
        const glm::vec2 to = screenOf(h.endCircle->transform().position());
        press(from);
        drag(from, to, 20);
        moveTo(to);
        release(to);
        knives = engine.find<GAME::Knives::KnivesFeature>();
        ASSERT_TRUE(runUntil([&] { return static_cast<bool>(knives->currentKnife); }, 900));
        auto* screen = engine.find<GAME::MainScreen::MainScreenFeature>();
        centre = screen->mainScreen->controlImage->getComponent<framework::UiRect>()
                     ->screenRect()
                     .center();
        press(centre);
        ASSERT_TRUE(h.allowControl);
    }

    GAME::Knives::KnivesFeature* knives = nullptr;
    glm::vec2 centre{0.0f};
};

struct FollowCase {
    const char* name;
    int level;  // the first level with this knife, from a fresh store
    Knife knife;
    glm::vec2 slide;  // the finger's way, as the knife's hint teaches it; screen y is up
};

class KnifeFollowTest : public ::testing::TestWithParam<FollowCase> {};

// Strokes of a fifth of the screen's width in a fifth of a second, back and forth, in the
// middle of the knife's range: the blade travels as far on the screen as the finger does.
TEST_P(KnifeFollowTest, AStraightKnifeTravelsAsFarAsTheFinger) {
    const FollowCase& c = GetParam();
    KnifePlay play;
    play.holdTheKnife(c.level, c.knife);
    if (HasFatalFailure()) return;
    const glm::vec2 way = glm::normalize(c.slide);
    const float stroke = 0.2f * 540.0f;
    glm::vec2 finger = play.centre;
    // Off the knife's spawn end first, and past the touch area's drag threshold.
    play.drag(finger, finger + way * stroke, 12);
    finger += way * stroke;
    for (int s = 0; s < 4; ++s) {
        const glm::vec2 sign = s % 2 == 0 ? -way : way;
        const glm::vec2 before = play.knifeOnScreen();
        play.drag(finger, finger + sign * stroke, 12);
        finger += sign * stroke;
        const float travel = glm::dot(play.knifeOnScreen() - before, sign);
        EXPECT_GT(travel, 0.9f * stroke) << "stroke " << s;
        EXPECT_LT(travel, 1.15f * stroke) << "stroke " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Knives, KnifeFollowTest,
    ::testing::Values(FollowCase{"Vertical", 3, Knife::vertical, {1.0f, 0.0f}},
                      FollowCase{"Horizontal", 8, Knife::horizontal, {0.0f, -1.0f}},
                      // A finger never slides at exactly 45 degrees: a step whose two axes are
                      // equal moves no knife.
                      FollowCase{"Diagonal", 4, Knife::diagonale, {0.766f, -0.643f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Cuts while the finger keeps one gesture up for four seconds on a fresh play of level 1, a
// full stroke or turn a second.
int circleKnifeCuts(glm::vec2 (*gesture)(float seconds)) {
    KnifePlay play;
    play.holdTheKnife(1, Knife::circle);
    if (::testing::Test::HasFatalFailure()) return -1;
    RaiseCount cuts;
    play.hub()->PastaSliced.add<&RaiseCount::onWith<GAME::Level::PastaRefs*>>(&cuts);
    for (int f = 1; f <= 240; ++f)
        play.moveTo(play.centre + gesture(static_cast<float>(f) / 60.0f));
    play.hub()->PastaSliced.remove<&RaiseCount::onWith<GAME::Level::PastaRefs*>>(&cuts);
    return cuts.count;
}

constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;

// Sideways slides a quarter and a tenth of the screen's width each way.
glm::vec2 longSideways(float t) {
    return {0.25f * 540.0f * std::sin(kTurn * t), 0.0f};
}
glm::vec2 shortSideways(float t) {
    return {0.1f * 540.0f * std::sin(kTurn * t), 0.0f};
}
// The circling hand's circle: a radius of an eighth of the screen's height.
glm::vec2 circling(float t) {
    const float r = 960.0f / 8.0f;
    return {r * std::sin(kTurn * t), r * std::cos(kTurn * t) - r};
}

// The circle knife reads only the sideways part of each step, so a slide as wide as the
// circle cuts as the circle does; even a short slide has to turn it far enough to cut well.
TEST(CircleKnifeGestureTest, SlidingSidewaysCutsAboutAsWellAsCircling) {
    const int circled = circleKnifeCuts(circling);
    const int slid = circleKnifeCuts(longSideways);
    const int flicked = circleKnifeCuts(shortSideways);
    ASSERT_GT(circled, 0);
    EXPECT_GE(slid, 0.9 * circled) << slid << " cuts sliding, " << circled << " circling";
    EXPECT_GE(flicked, 0.7 * circled)
        << flicked << " cuts sliding a little, " << circled << " circling";
}

}  // namespace
}  // namespace pm::testing
