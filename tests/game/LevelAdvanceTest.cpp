// Every way the level advances follows one rule: one more, with the largest level staying the
// largest. A win is stored the moment the level completes.
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/SaturatingAdd.h"
#include "support/ScreenScene.h"

using namespace pm::testing;
namespace fw = pm::framework;

namespace {

constexpr int kLargest = std::numeric_limits<int>::max();
constexpr int kSmallest = std::numeric_limits<int>::min();

TEST(SaturatingAddTest, StopsAtTheEndsOfIntInsteadOfWrapping) {
    struct Case {
        int value, amount, sum;
    };
    // Sums are held at the limit they would pass: kLargest - 10 + 50 would be 40 too high and
    // gives kLargest. Operands of opposite sign cannot overflow, so kLargest + kSmallest is
    // plainly -1.
    const Case cases[] = {
        {6, 1, 7},
        {kLargest - 1, 1, kLargest},
        {kLargest, 1, kLargest},
        {kLargest - 10, 50, kLargest},
        {kLargest, kLargest, kLargest},
        {-5, 3, -2},
        {kSmallest + 1, -1, kSmallest},
        {kSmallest, -1, kSmallest},
        {kSmallest, kLargest, -1},
        {kLargest, kSmallest, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GAME::Common::saturatingAdd(c.value, c.amount), c.sum)
            << c.value << " + " << c.amount;
    }
}

class LevelAdvanceTest : public ScreenSceneFixture {
  protected:
    // The scene is loaded and given one frame before the clock is doubled, so every test starts
    // from a running level.
    void SetUp() override {
        load();
        engine.frame(kFrame);
        engine.time().timeScale = 2.0f;
    }

    // The number lives both in the running level and in the store; setting both makes them agree
    // before the advance is tested.
    void playLevel(int number) {
        scene.level->currentLevel = number;
        store.setInt("CurrentLevel", number);
    }

    void win() { scene.level->LevelComplete.raise(); }

    // Call only after win(), since the panel is otherwise not shown. A failed ASSERT here leaves
    // this helper, not the calling test.
    void pressNextLevel() {
        runFor(2.5f);  // the button comes 5 scaled seconds after the win
        ASSERT_TRUE(scene.complete->nextLevelButtonPanel->shown());
        scene.complete->nextLevelButton->onPointerClick({});
    }
};

enum class Way { restartButton, nextLevelButton, nextLevel };

// The name becomes the test's suffix, so it must be unique in the table and made of letters,
// digits or underscores.
struct AdvanceCase {
    Way way;
    int level;
    int next;
    const char* name;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of raw bytes.
void PrintTo(const AdvanceCase& c, std::ostream* out) {
    *out << c.name;
}

class EveryWayOfAdvancingTest : public LevelAdvanceTest,
                                public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(EveryWayOfAdvancingTest, StoresTheNextLevelAndReloads) {
    const AdvanceCase& c = GetParam();
    playLevel(c.level);
    switch (c.way) {
        case Way::restartButton:
            scene.refs->restartButton->onPointerClick({});
            break;
        case Way::nextLevelButton:
            win();
            pressNextLevel();
            break;
        case Way::nextLevel:
            scene.level->NextLevel();
            break;
    }
    // Checked before the next frame, so the number must be stored by the call itself. On the
    // button's path both the win and the click store it, yet 6 must give 7, not 8.
    EXPECT_EQ(store.getInt("CurrentLevel"), c.next);
    engine.frame(kFrame);
    // One load came from SetUp, the second is the reload.
    EXPECT_EQ(sceneLoads, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryWayOfAdvancingTest,
    ::testing::Values(
        AdvanceCase{Way::restartButton, 6, 7, "RestartButtonFrom6"},
        AdvanceCase{Way::restartButton, kLargest - 1, kLargest, "RestartButtonToTheLargest"},
        AdvanceCase{Way::restartButton, kLargest, kLargest, "RestartButtonAtTheLargest"},
        AdvanceCase{Way::nextLevelButton, 6, 7, "NextLevelButtonFrom6"},
        AdvanceCase{Way::nextLevelButton, kLargest - 1, kLargest, "NextLevelButtonToTheLargest"},
        AdvanceCase{Way::nextLevelButton, kLargest, kLargest, "NextLevelButtonAtTheLargest"},
        AdvanceCase{Way::nextLevel, 6, 7, "NextLevelFrom6"},
        AdvanceCase{Way::nextLevel, kLargest - 1, kLargest, "NextLevelToTheLargest"},
        AdvanceCase{Way::nextLevel, kLargest, kLargest, "NextLevelAtTheLargest"}),
    [](const ::testing::TestParamInfo<AdvanceCase>& info) { return std::string(info.param.name); });

TEST_F(LevelAdvanceTest, AWinIsStoredAtOnceAndTheButtonStoresTheSameNumber) {
    playLevel(6);
    store.setInt("LevelCount", 11);
    win();
    EXPECT_EQ(store.getInt("CurrentLevel"), 7);
    EXPECT_EQ(scene.level->currentLevel, 6);  // the level on screen is still the one won

    pressNextLevel();
    EXPECT_EQ(store.getInt("CurrentLevel"), 7);
    engine.frame(kFrame);
    EXPECT_EQ(sceneLoads, 2);
    EXPECT_EQ(store.getInt("LevelCount"), 11);
}

TEST_F(LevelAdvanceTest, AWinAnnouncedTwiceStillStoresTheNextLevelOnce) {
    playLevel(6);
    win();
    // The running level is still 6 after the first win, so the second works out 7 again; counting
    // up from the stored number would give 8.
    win();
    EXPECT_EQ(store.getInt("CurrentLevel"), 7);
}

TEST_F(LevelAdvanceTest, AWinAtTheLargestLevelKeepsTheLargestLevel) {
    // Adding one to the largest int would be signed overflow, which is undefined behaviour.
    playLevel(kLargest);
    win();
    EXPECT_EQ(store.getInt("CurrentLevel"), kLargest);
}

}  // namespace
