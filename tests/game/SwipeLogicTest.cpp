/*
 * Checks how drag steps over the control image become one-word swipes with deltas scaled by the
 * screen width, and when a press hands control to the player. Some tests feed the swipe logic a
 * single step or press directly, others move a finger through the scene's input. The level's flags
 * decide the outcome, so each test sets the ones it depends on before acting and then reads the
 * swipe log and the stored delta.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/KnivesScene.h"

using namespace pm::testing;

namespace {

class SwipeLogicTest : public KnivesSceneFixture {
  protected:
    // Initialised after the base fixture is constructed, which it needs because it dereferences
    // the fixture's level and knives.
    std::unique_ptr<KnifeEventLog> log = std::make_unique<KnifeEventLog>(*level, *knives);

    // Where a finger rests on the control image, well inside it.
    static constexpr glm::vec2 kFinger{500.0f, 900.0f};
};

}  // namespace

TEST_F(SwipeLogicTest, DragStepBecomesOneWordWithBothDeltasOverTheWidth) {
    struct Case {
        glm::vec2 delta;
        std::string word;  // empty: nothing is raised
    };
    const float w = static_cast<float>(kScreenWidth);
    // The axis with the larger absolute delta picks the word: (1, 3) is vertical and gives "down".
    // Equal sizes such as (4, -4) give no word at all.
    const std::vector<Case> cases{
        {{-3.0f, 1.0f}, "left"},
        {{7.0f, -2.0f}, "right"},
        // The vertical words are reversed: towards the bottom of the screen is "up".
        {{0.0f, -5.0f}, "up"},
        {{0.0f, 5.0f}, "down"},
        {{1.0f, 3.0f}, "down"},
        // The height plays no part: both deltas are over the width.
        {{0.0f, 192.0f}, "down"},
        {{4.0f, -4.0f}, ""},
        {{-2.0f, 2.0f}, ""},
        {{0.0f, 0.0f}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.delta.x << ", " << c.delta.y);
        // The log is shared by all cases, so it is emptied for the count of exactly one swipe to
        // hold.
        log->swipes.clear();
        drag(c.delta);
        // The delta is stored even for the ties that raise no swipe.
        EXPECT_EQ(swipe->deltaPosition, c.delta);
        if (c.word.empty()) {
            EXPECT_TRUE(log->swipes.empty());
            continue;
        }
        ASSERT_EQ(log->swipes.size(), 1u);
        EXPECT_EQ(log->swipes[0].direction, c.word);
        EXPECT_FLOAT_EQ(log->swipes[0].deltaX, c.delta.x / w);
        EXPECT_FLOAT_EQ(log->swipes[0].deltaY, c.delta.y / w);
    }
}

TEST_F(SwipeLogicTest, DragWithoutControlIsStoredButRaisesNothing) {
    level->allowControl = false;
    // With control allowed this step would be a "left".
    drag({-30.0f, 1.0f});
    EXPECT_EQ(swipe->deltaPosition, glm::vec2(-30.0f, 1.0f));
    EXPECT_TRUE(log->swipes.empty());
}

TEST_F(SwipeLogicTest, PressGrantsControlOnlyAfterTheThrowAndBeforeTheEnd) {
    struct Case {
        bool allThrown;
        bool levelEnded;
        bool allowControl;
        bool afterPress;
    };
    // A press turns control on in the first row alone, where everything is thrown and the level
    // has not ended. It never turns control off: the last two rows start with it on and keep it.
    const std::vector<Case> cases{
        {true, false, false, true}, {false, false, false, false}, {true, true, false, false},
        {true, true, true, true},   {false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "thrown " << c.allThrown << " ended " << c.levelEnded
                                          << " control " << c.allowControl);
        level->allThrown = c.allThrown;
        level->levelEnded = c.levelEnded;
        level->allowControl = c.allowControl;
        swipe->TapDown();
        EXPECT_EQ(level->allowControl, c.afterPress);
    }
}

TEST_F(SwipeLogicTest, FingerOnTheControlImageDrivesTheKnives) {
    level->allThrown = false;
    level->allowControl = false;

    // Before the last object is thrown a press gives nothing, and drags raise nothing.
    press(kFinger);
    moveTo(kFinger + glm::vec2(40.0f, 0.0f));
    release(kFinger + glm::vec2(40.0f, 0.0f));
    EXPECT_FALSE(level->allowControl);
    EXPECT_TRUE(log->swipes.empty());

    level->allThrown = true;
    press(kFinger);
    EXPECT_TRUE(level->allowControl);
    // The first step past the drag threshold is measured from the press.
    moveTo(kFinger + glm::vec2(20.0f, 0.0f));
    // Measured from the previous position: (17, 1) - (20, 0) = (-3, 1). The word is "left"
    // although the finger is still to the right of where it pressed.
    moveTo(kFinger + glm::vec2(17.0f, 1.0f));
    ASSERT_EQ(log->swipes.size(), 2u);
    EXPECT_EQ(log->swipes[0].direction, "right");
    EXPECT_FLOAT_EQ(log->swipes[0].deltaX, 20.0f / kScreenWidth);
    EXPECT_EQ(log->swipes[1].direction, "left");
    EXPECT_FLOAT_EQ(log->swipes[1].deltaX, -3.0f / kScreenWidth);
    EXPECT_FLOAT_EQ(log->swipes[1].deltaY, 1.0f / kScreenWidth);
    EXPECT_EQ(swipe->deltaPosition, glm::vec2(-3.0f, 1.0f));

    // The end of the drag raises nothing and clears the delta.
    release(kFinger + glm::vec2(17.0f, 1.0f));
    EXPECT_EQ(log->swipes.size(), 2u);
    EXPECT_EQ(swipe->deltaPosition, glm::vec2(0.0f, 0.0f));
}

TEST_F(SwipeLogicTest, PressAndReleaseWithoutMovingRaiseNothing) {
    press(kFinger);
    frames(3);
    release(kFinger);
    EXPECT_TRUE(log->swipes.empty());
}

TEST_F(SwipeLogicTest, BeginningOfADragClearsTheDelta) {
    drag({5.0f, 1.0f});
    swipe->BeginDrag({});
    EXPECT_EQ(swipe->deltaPosition, glm::vec2(0.0f, 0.0f));
    // The one swipe comes from the drag step above; beginning a drag adds none.
    EXPECT_EQ(log->swipes.size(), 1u);
}

TEST_F(SwipeLogicTest, DisabledLogicLetsGoOfTheControlImage) {
    swipe->setEnabled(false);
    // A press can turn this flag on but not off, so it has to be false beforehand for the check
    // below to hold.
    level->allowControl = false;
    press(kFinger);
    moveTo(kFinger + glm::vec2(0.0f, -40.0f));
    EXPECT_FALSE(level->allowControl);
    EXPECT_TRUE(log->swipes.empty());
}
