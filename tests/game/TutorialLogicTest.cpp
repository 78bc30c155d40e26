/*
 * Raises level events and calls the control image's touch handlers directly, then reads whether
 * the hand and the text panel are shown. Throwing everything brings the hint up, the first touch
 * leaves it there, a later touch hides it, and a lift starts a delay of ten scaled seconds that
 * shows it again. Completing or ending the level stops new delays, and completion also drops one
 * that is pending.
 */
#include <gtest/gtest.h>

#include "support/ScreenScene.h"

using namespace pm::testing;
using GAME::Level::LevelFeature;

namespace {

// A level with the horizontal slide hint, played at twice real time.
class TutorialTest : public ScreenSceneFixture {
  protected:
    // The control and knife types are set before the two level events are raised, so the handlers
    // already find them in place.
    void SetUp() override {
        load();
        engine.frame(kFrame);
        auto& level = *scene.level;
        level.currentControls = LevelFeature::controlType::slide;
        level.currentKnifeType = LevelFeature::knifeType::vertical;
        level.LevelInitialized.raise();
        level.LevelStarted.raise();
        engine.time().timeScale = 2.0f;
        runFor(0.5f);  // the hide animations end
    }

    void throwAll() { scene.level->AllObjectsThrown.raise(); }
    void down() { scene.refs->controlImage->onPointerDown({}); }
    void up() { scene.refs->controlImage->onPointerUp({}); }
    // runFor counts real seconds, so at time scale 2 a wait of 12 scaled seconds runs as 6 real
    // ones.
    void scaledSeconds(float s) { runFor(s / 2.0f); }
    bool handShown() const { return scene.refs->handSlideHorizontal->shown(); }
    bool textShown() const { return scene.refs->controlTypeTextPanel->shown(); }
};

TEST_F(TutorialTest, TouchesBeforeEverythingIsThrownNeitherHideNorSchedule) {
    scene.refs->controlTypeTextPanel->show();  // something that a hide would change
    down();
    up();
    EXPECT_TRUE(textShown());
    scaledSeconds(12.0f);
    EXPECT_FALSE(handShown());
    EXPECT_TRUE(textShown());
}

TEST_F(TutorialTest, FirstTouchAfterTheHintAppearsLeavesItShown) {
    throwAll();
    down();
    EXPECT_TRUE(handShown());
    up();
    EXPECT_TRUE(handShown());
    scaledSeconds(12.0f);
    EXPECT_TRUE(handShown());
    EXPECT_TRUE(textShown());
}

TEST_F(TutorialTest, LaterTouchHidesTheHintAndCancelsThePendingShow) {
    throwAll();
    down();
    up();
    scaledSeconds(4.0f);
    down();  // within 10 s of the lift
    EXPECT_FALSE(handShown());
    EXPECT_FALSE(textShown());
    // The show cancelled by the touch at 4 s was due 6 s later, so a wait of 12 s would expose it.
    // The finger stays down, so no new lift starts another delay.
    scaledSeconds(12.0f);
    EXPECT_FALSE(handShown());
}

TEST_F(TutorialTest, HintReturnsTenScaledSecondsAfterTheLift) {
    throwAll();
    down();
    up();
    // The first touch leaves the hint up, so a second one is needed to hide it. The checks then
    // fall 9.9 and 10.1 s after its lift.
    down();
    up();
    scaledSeconds(9.9f);
    EXPECT_FALSE(handShown());
    EXPECT_FALSE(textShown());
    scaledSeconds(0.2f);
    EXPECT_TRUE(handShown());
    EXPECT_TRUE(textShown());
}

TEST_F(TutorialTest, TouchAfterTheDelayHasEndedStillHides) {
    throwAll();
    down();
    up();
    scaledSeconds(12.0f);
    ASSERT_FALSE(scene.level->currentTutorialDelay);  // ended, though still held
    down();
    EXPECT_FALSE(handShown());
    EXPECT_FALSE(textShown());
}

TEST_F(TutorialTest, DelayPendingAtLevelCompleteNeverShowsTheHint) {
    throwAll();
    down();
    up();
    down();
    up();
    ASSERT_TRUE(scene.level->currentTutorialDelay);
    scene.level->LevelComplete.raise();
    EXPECT_FALSE(scene.level->currentTutorialDelay);
    scaledSeconds(12.0f);
    EXPECT_FALSE(handShown());
    EXPECT_FALSE(textShown());
}

TEST_F(TutorialTest, LiftAfterLevelCompleteStartsNoDelay) {
    throwAll();
    scene.level->LevelComplete.raise();
    down();
    up();
    EXPECT_FALSE(scene.level->currentTutorialDelay);
    scaledSeconds(12.0f);
    EXPECT_FALSE(handShown());
}

TEST_F(TutorialTest, LiftOnceTheLevelHasEndedStartsNoDelay) {
    throwAll();
    // The flag is set without raising LevelComplete, so allowTutorial stays true and levelEnded
    // alone has to stop the delay.
    scene.level->levelEnded = true;
    ASSERT_TRUE(scene.level->allowTutorial);
    up();
    EXPECT_FALSE(scene.level->currentTutorialDelay);
}

TEST_F(TutorialTest, AnAbsentHintOnlyMovesTheTextPanel) {
    scene.level->currentHand = nullptr;
    throwAll();
    down();
    up();
    down();
    EXPECT_FALSE(textShown());
    up();
    scaledSeconds(10.1f);
    EXPECT_TRUE(textShown());
}

}  // namespace
