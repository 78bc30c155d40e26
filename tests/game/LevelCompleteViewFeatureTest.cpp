/*
 * Follows the sequence that starts when LevelComplete is raised. The win is announced and the hint
 * closed at once, the advert is requested after 4 scaled seconds, and after 5 the next level
 * button appears while control is taken away. A recorder on the level's events supplies what was
 * announced, and the tests move time forward in short runs to look just before and at each moment.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ScreenScene.h"

using namespace pm::testing;
using GAME::Level::LevelFeature;
namespace fw = pm::framework;

namespace {

class LevelCompleteTest : public ScreenSceneFixture {
  protected:
    HubRecorder* recorder = nullptr;

    void SetUp() override {
        load();
        engine.frame(kFrame);
        auto& level = *scene.level;
        level.currentLevel = 6;
        level.currentControls = LevelFeature::controlType::slide;
        level.currentKnifeType = LevelFeature::knifeType::horizontal;
        level.LevelInitialized.raise();
        level.AllObjectsThrown.raise();
        // Set by hand so that a later false can only come from the completion sequence.
        level.allowControl = true;
        // The recorder joins after the two setup events, so its lists hold only what completion
        // causes.
        recorder = &engine.createObject("Recorder").addComponent<HubRecorder>();
        recorder->listen(level);
        // The level runs at twice real time.
        engine.time().timeScale = 2.0f;
    }

    bool nextLevelOffered() const { return scene.complete->nextLevelButtonPanel->shown(); }
    bool controlImageActive() const { return activeSelf(scene.refs->controlImage.get()); }
};

TEST_F(LevelCompleteTest, CompletionAnnouncesTheWinAndClosesTheHintAtOnce) {
    auto& level = *scene.level;
    level.LevelComplete.raise();

    EXPECT_EQ(recorder->events, std::vector<std::string>{"LevelEnd"});
    EXPECT_EQ(recorder->levelEndWon, std::vector<bool>{true});
    EXPECT_TRUE(scene.confetti->activeSelf());
    EXPECT_TRUE(scene.complete->levelCompleteView->shown());
    EXPECT_FALSE(level.allowTutorial);
    EXPECT_FALSE(scene.refs->handSlideVertical->shown());
    EXPECT_FALSE(scene.refs->controlTypeTextPanel->shown());
    // Cutting stays possible until the end of the sequence.
    EXPECT_TRUE(controlImageActive());
    EXPECT_TRUE(level.allowControl);
    EXPECT_FALSE(level.levelEnded);
    EXPECT_FALSE(nextLevelOffered());
}

TEST_F(LevelCompleteTest, AdvertAfterFourAndButtonAfterFiveScaledSeconds) {
    auto& level = *scene.level;
    level.LevelComplete.raise();

    // Real time counts double: 1.95 s is 3.9 scaled seconds, just short of the advert. The runs
    // add up, so each expectation depends on the ones before it.
    runFor(1.95f);  // 3.9 scaled seconds
    EXPECT_TRUE(recorder->placements.empty());
    runFor(0.05f);  // 4.0
    EXPECT_EQ(recorder->placements, std::vector<std::string>{"ad_on_replay"});

    runFor(0.45f);  // 4.9
    EXPECT_FALSE(nextLevelOffered());
    EXPECT_TRUE(controlImageActive());
    EXPECT_FALSE(level.levelEnded);

    runFor(0.05f);  // 5.0 scaled = 2.5 s real
    EXPECT_TRUE(nextLevelOffered());
    EXPECT_TRUE(scene.complete->blackBackPanel->shown());
    EXPECT_TRUE(scene.complete->circlePanel->shown());
    EXPECT_FALSE(controlImageActive());
    EXPECT_TRUE(level.levelEnded);
    EXPECT_FALSE(level.allowControl);
    // Still one request, so reaching the button does not ask for a second advert.
    EXPECT_EQ(recorder->placements.size(), 1u);
}

TEST_F(LevelCompleteTest, LevelWithoutAHandHintStillReachesTheButton) {
    // Without a hand to hide, the sequence must neither stop on the null pointer nor skip closing
    // the text panel.
    scene.level->currentHand = nullptr;
    scene.level->LevelComplete.raise();
    EXPECT_FALSE(scene.refs->controlTypeTextPanel->shown());
    runFor(2.5f);
    EXPECT_TRUE(nextLevelOffered());
}

TEST_F(LevelCompleteTest, NextLevelButtonStoresTheNextLevelAndReloads) {
    store.setInt("CurrentLevel", 6);
    store.setInt("LevelCount", 11);
    scene.level->LevelComplete.raise();
    runFor(2.5f);
    ASSERT_TRUE(nextLevelOffered());

    scene.complete->nextLevelButton->onPointerClick({});
    EXPECT_EQ(store.getInt("CurrentLevel"), 7);
    // The reload shows only after a frame; the count of 2 includes the load in SetUp. LevelCount
    // is a separate key and must come through unchanged.
    engine.frame(kFrame);
    EXPECT_EQ(sceneLoads, 2);
    EXPECT_EQ(store.getInt("LevelCount"), 11);
}

}  // namespace
