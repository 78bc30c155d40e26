/*
 * Drives the straight knives through slide, hold and swipe controls and compares their positions
 * with hand-computed ones. A slide drag moves the knife inside the Swiped handler, so those tests
 * need no frames, while hold and swipe advance it frame by frame. Swiped also sets the mover's
 * dirX and dirY, which steer the swipe controls, and spawning a knife under swipe controls clears
 * them, so a test has to spawn first and swipe afterwards. The speed factor in the knives feature
 * scales slide and hold steps and is changed by the cutting events.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/PastaRefs.h"
#include "support/KnivesScene.h"

using namespace pm::testing;

namespace {

// Speed 10 units per scaled second, slide gain 50, 0.05 scaled seconds a frame.
class KnifeMoveLogicTest : public KnivesSceneFixture {
  protected:
    // Anywhere on the screen counts as pressed.
    void holdPointer() {
        // The press itself runs a frame, and a held knife already moves in it: a press followed by
        // frames(9) makes ten steps.
        frame([](pm::platform::PointerInput& p) { p.press(20.0f, 20.0f); });
    }
    void liftPointer() {
        // The release runs a frame too, but the knife no longer moves in it.
        frame([](pm::platform::PointerInput& p) { p.release(20.0f, 20.0f); });
    }
    static void setPosition(kn::KnifeRefs& knife, glm::vec3 p) {
        knife.sceneObject().transform().setPosition(p);
    }
    static void expectAt(const kn::KnifeRefs& knife, glm::vec3 expected) {
        const glm::vec3 p = positionOf(knife);
        EXPECT_NEAR(p.x, expected.x, 1e-4f);
        EXPECT_NEAR(p.y, expected.y, 1e-4f);
        EXPECT_NEAR(p.z, expected.z, 1e-4f);
    }
};

}  // namespace

// Slide step k = gain x factor x dt x 20 = 50 x 0.2 x 0.05 x 20 = 10 units per unit of delta.
TEST_F(KnifeMoveLogicTest, SlideStepsFollowTheFingerWithinTheTravel) {
    // The travel limit is tested on the position before the step, not after it. A knife exactly at
    // 10 still takes a full step to 11, while one at 10.5 is refused further out but may come back
    // to 9.5.
    struct Case {
        const char* name;
        KnifeType type;
        glm::vec3 from;
        std::string word;
        // The sign of the delta, not the word, gives the direction. Positive dy raises the knife
        // although its word is "down": 0.1 x 10 takes it from y 10 to 11.
        float dx, dy;
        glm::vec3 to;
    };
    const std::vector<Case> cases{
        {"horizontal above its top: up is refused",
         KnifeType::horizontal,
         {0, 10.5f, 0},
         "down",
         0,
         0.1f,
         {0, 10.5f, 0}},
        {"horizontal above its top: down is taken",
         KnifeType::horizontal,
         {0, 10.5f, 0},
         "up",
         0,
         -0.1f,
         {0, 9.5f, 0}},
        {"horizontal at its top: one more step up",
         KnifeType::horizontal,
         {0, 10, 0},
         "down",
         0,
         0.1f,
         {0, 11, 0}},
        {"horizontal at its bottom: one more step down",
         KnifeType::horizontal,
         {0, -10, 0},
         "up",
         0,
         -0.1f,
         {0, -11, 0}},
        {"horizontal below its bottom: down is refused",
         KnifeType::horizontal,
         {0, -10.5f, 0},
         "up",
         0,
         -0.1f,
         {0, -10.5f, 0}},
        {"horizontal reads only the vertical delta",
         KnifeType::horizontal,
         {0, 0, 0},
         "right",
         0.3f,
         0,
         {0, 0, 0}},
        {"vertical at its right end: one more step right",
         KnifeType::vertical,
         {10, 0, 0},
         "right",
         0.1f,
         0,
         {11, 0, 0}},
        {"vertical past its right end: right is refused",
         KnifeType::vertical,
         {10.5f, 0, 0},
         "right",
         0.1f,
         0,
         {10.5f, 0, 0}},
        {"vertical past its right end: left is taken",
         KnifeType::vertical,
         {10.5f, 0, 0},
         "left",
         -0.1f,
         0,
         {9.5f, 0, 0}},
        {"vertical at its left end: one more step left",
         KnifeType::vertical,
         {-10, 0, 0},
         "left",
         -0.1f,
         0,
         {-11, 0, 0}},
        {"vertical reads only the horizontal delta",
         KnifeType::vertical,
         {0, 0, 0},
         "up",
         0,
         -0.3f,
         {0, 0, 0}},
        {"diagonal moves right and down by the horizontal delta",
         KnifeType::diagonale,
         {0, 0, 0},
         "down",
         0.01f,
         0.5f,
         {0.1f, -0.1f, 0}},
        {"diagonal past its left end: left is refused",
         KnifeType::diagonale,
         {-10.5f, 10.5f, 0},
         "left",
         -0.1f,
         0,
         {-10.5f, 10.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Knives of earlier cases stay in the scene; the position check looks at the newest one.
        kn::KnifeRefs& knife = spawn(c.type, Controls::slide);
        setPosition(knife, c.from);
        // No frame runs before the check, so the step has to be applied while the event is being
        // raised.
        knives->Swiped.raise(c.word, c.dx, c.dy);
        expectAt(knife, c.to);
    }
}

// With the factor at 1, k is 50 x 1 x 0.05 x 20 = 50, so a delta of 0.1 moves the knife 5 units,
// from 0 to 5, instead of the 1 unit it makes at factor 0.2.
TEST_F(KnifeMoveLogicTest, SlideStepGrowsWithTheSpeedFactor) {
    kn::KnifeRefs& knife = spawn(KnifeType::vertical, Controls::slide);
    setPosition(knife, {0, 0, 0});
    knives->slicingSpeedMultiplier = 1.0f;
    knives->Swiped.raise("right", 0.1f, 0.0f);
    expectAt(knife, {5.0f, 0, 0});
}

// With control this drag would lower the knife by 1 unit; without it the knife stays where it
// spawned.
TEST_F(KnifeMoveLogicTest, SlideIgnoresDragsWithoutControl) {
    kn::KnifeRefs& knife = spawn(KnifeType::horizontal, Controls::slide);
    level->allowControl = false;
    knives->Swiped.raise("up", 0.0f, -0.1f);
    expectAt(knife, settings->horizontalKnifePosition);
}

// The word is still recorded in dirY when there is no knife to move, so the handler has to cope
// with an empty knife handle.
TEST_F(KnifeMoveLogicTest, SlideDragBeforeAnyKnifeChangesNothing) {
    level->currentKnifeType = KnifeType::horizontal;
    level->currentControls = Controls::slide;
    knives->Swiped.raise("up", 0.0f, -0.1f);
    EXPECT_FALSE(mover->knife);
    EXPECT_EQ(mover->dirY, 1);
}

// Left and right write -1 and 1 to dirX, up and down write 1 and -1 to dirY. Each axis keeps its
// last value when a word of the other one arrives.
TEST_F(KnifeMoveLogicTest, WordsSetTheSwipeFieldOfTheirAxisOnly) {
    spawn(KnifeType::vertical, Controls::hold);
    knives->Swiped.raise("left", -0.1f, 0.0f);
    EXPECT_EQ(mover->dirX, -1);
    EXPECT_EQ(mover->dirY, 0);
    knives->Swiped.raise("up", 0.0f, -0.1f);
    EXPECT_EQ(mover->dirX, -1);
    EXPECT_EQ(mover->dirY, 1);
    knives->Swiped.raise("right", 0.1f, 0.0f);
    knives->Swiped.raise("down", 0.0f, 0.1f);
    EXPECT_EQ(mover->dirX, 1);
    EXPECT_EQ(mover->dirY, -1);
}

// The mover does not take a circle knife at all: its handle stays empty and both directions stay
// 0.
TEST_F(KnifeMoveLogicTest, CircleLevelSwipesLeaveTheDirectionsAlone) {
    spawn(KnifeType::circle, Controls::swipe);
    knives->Swiped.raise("left", -0.1f, 0.0f);
    knives->Swiped.raise("up", 0.0f, -0.1f);
    EXPECT_EQ(mover->dirX, 0);
    EXPECT_EQ(mover->dirY, 0);
    EXPECT_FALSE(mover->knife);
}

// Hold step: speed x factor x dt = 10 x 0.2 x 0.05 = 0.1 units a frame.
TEST_F(KnifeMoveLogicTest, HoldMovesOnlyWhilePressedWithControl) {
    kn::KnifeRefs& knife = spawn(KnifeType::horizontal, Controls::hold);
    frames(5);
    expectAt(knife, settings->horizontalKnifePosition);

    holdPointer();
    frames(9);
    // Ten steps of 0.1, counting the frame of the press, bring the knife from 10 to 9.
    expectAt(knife, {0, 9.0f, 0});

    liftPointer();
    frames(5);
    expectAt(knife, {0, 9.0f, 0});

    // Before the throw is over a press on the control image grants no control either.
    level->allThrown = false;
    level->allowControl = false;
    holdPointer();
    frames(5);
    expectAt(knife, {0, 9.0f, 0});

    // Held again with control, it resumes in the same direction.
    level->allowControl = true;
    // The pointer is still down from the refused press, so giving control back is enough: five
    // steps of 0.1 lead from 9 to 8.5 without a new press.
    frames(5);
    expectAt(knife, {0, 8.5f, 0});
}

// With the factor at 1 each step is 0.5 units, so the turning points are exact: a knife turns
// in the first step past its far end, and back again only once more than 1 unit beyond its
// start.
TEST_F(KnifeMoveLogicTest, HoldRunsToTheFarEndAndBackPastTheStart) {
    struct Case {
        KnifeType type;
        int coordinate;  // the one watched
        float farthest;  // the first value past the far end
        float backmost;  // the first value more than 1 beyond the start
    };
    // The horizontal knife starts at y 10 and runs down: -10 is not yet past the end, -10.5 is. On
    // the way back 11 is exactly 1 beyond the start and does not turn it, 11.5 does. The other two
    // start at x -10 and mirror this.
    const std::vector<Case> cases{
        {KnifeType::horizontal, 1, -10.5f, 11.5f},
        {KnifeType::vertical, 0, 10.5f, -11.5f},
        {KnifeType::diagonale, 0, 10.5f, -11.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        knives->slicingSpeedMultiplier = 1.0f;
        holdPointer();
        kn::KnifeRefs& knife = spawn(c.type, Controls::hold);
        std::vector<float> watched;
        // Going out takes 41 steps of 0.5 and coming back 44, about 85 frames in all. The frames
        // left over start another run, which must not exceed the same extremes.
        for (int i = 0; i < 130; ++i) {
            frame();
            const glm::vec3 p = positionOf(knife);
            watched.push_back(p[c.coordinate]);
            if (c.type == KnifeType::diagonale) {
                // The diagonal knife has to stay on the line y = -x in each frame, not just at its
                // turning points.
                EXPECT_NEAR(p.y, -p.x, 1e-4f);
            }
        }
        const auto [low, high] = std::minmax_element(watched.begin(), watched.end());
        // The sign of the far value tells which extreme is the far end: the lowest for the
        // horizontal knife, the highest for the others.
        const float far = c.farthest < 0 ? *low : *high;
        const float back = c.farthest < 0 ? *high : *low;
        EXPECT_NEAR(far, c.farthest, 1e-4f);
        EXPECT_NEAR(back, c.backmost, 1e-4f);
        // It turned at the far end and came back all the way.
        const auto atFar = std::find_if(watched.begin(), watched.end(),
                                        [&](float v) { return std::abs(v - c.farthest) < 1e-4f; });
        // The search starts at the far end, so the backmost value counts only if it comes after
        // the turn. If the far end was never reached, this yields the end iterator as well and the
        // check fails.
        const auto atBack = std::find_if(atFar, watched.end(),
                                         [&](float v) { return std::abs(v - c.backmost) < 1e-4f; });
        EXPECT_NE(atBack, watched.end());
        // The pointer is lifted and the knife destroyed so that the next case begins with a fresh
        // press and its own knife.
        liftPointer();
        engine.destroy(knife.sceneObject());
        frame();
    }
}

// Swipe step: speed x dt = 0.5 units a frame, whatever the speed factor.
TEST_F(KnifeMoveLogicTest, SwipeSendsTheHorizontalKnifeDownUntilPastItsEnd) {
    kn::KnifeRefs& knife = spawn(KnifeType::horizontal, Controls::swipe);
    // Sideways words do not concern the horizontal knife, so it stays at its start.
    knives->Swiped.raise("left", -0.1f, 0.0f);
    knives->Swiped.raise("right", 0.1f, 0.0f);
    frames(4);
    expectAt(knife, settings->horizontalKnifePosition);

    knives->Swiped.raise("up", 0.0f, -0.1f);
    frames(4);
    // Four steps of 0.5 lead from 10 to 8; a step scaled by the factor 0.2 would have been 0.1.
    expectAt(knife, {0, 8.0f, 0});
    frames(100);
    // It stops in the first step that finds it below the end.
    expectAt(knife, {0, -10.5f, 0});
    // Stopping at the end clears the direction, so the knife rests until another swipe.
    EXPECT_EQ(mover->dirY, 0);

    knives->Swiped.raise("down", 0.0f, 0.1f);
    frames(100);
    // The start side has 1 unit of slack, as under hold: 11 is not yet beyond it, so the knife
    // stops at 11.5.
    expectAt(knife, {0, 11.5f, 0});
}

// One swipe keeps the knife going without further input: ten steps from -10 reach -5, then four to
// the left reach -7. The "down" swipe leaves dirX alone, so four more steps reach -9. Taking
// control away halts the knife at once.
TEST_F(KnifeMoveLogicTest, SwipeDirectionHoldsUntilTheNextSwipe) {
    kn::KnifeRefs& knife = spawn(KnifeType::vertical, Controls::swipe);
    knives->Swiped.raise("right", 0.1f, 0.0f);
    frames(10);
    expectAt(knife, {-5.0f, 0, 0});
    knives->Swiped.raise("left", -0.1f, 0.0f);
    frames(4);
    expectAt(knife, {-7.0f, 0, 0});
    // Words of the other axis change nothing.
    knives->Swiped.raise("down", 0.0f, 0.1f);
    frames(4);
    expectAt(knife, {-9.0f, 0, 0});

    level->allowControl = false;
    frames(4);
    expectAt(knife, {-9.0f, 0, 0});
}

TEST_F(KnifeMoveLogicTest, SwipeSendsTheDiagonalKnifeRightAndDownUntilPastItsEnd) {
    kn::KnifeRefs& knife = spawn(KnifeType::diagonale, Controls::swipe);
    knives->Swiped.raise("right", 0.1f, 0.0f);
    frames(2);
    expectAt(knife, {-9.0f, 9.0f, 0});
    // From x -9 to 10.5 takes 39 steps, so 100 frames leave plenty of time to show that it really
    // stops.
    frames(100);
    expectAt(knife, {10.5f, -10.5f, 0});
    EXPECT_EQ(mover->dirX, 0);
}

TEST_F(KnifeMoveLogicTest, SwipeStartsStillWhateverWasSwipedBefore) {
    // The knife type is set by hand because no knife has been spawned yet; the swipe then leaves a
    // direction behind that the spawn has to clear, or the new knife would set off by itself.
    level->currentKnifeType = KnifeType::diagonale;
    knives->Swiped.raise("right", 0.1f, 0.0f);
    ASSERT_EQ(mover->dirX, 1);
    kn::KnifeRefs& knife = spawn(KnifeType::diagonale, Controls::swipe);
    EXPECT_EQ(mover->dirX, 0);
    frames(4);
    expectAt(knife, settings->diagonalKnifePosition);
}

// No knife is needed here, as the factor follows the level's events alone. PastaSliced comes first
// so that each round shows the factor returning to 1 from the lower value left by the round
// before.
TEST_F(KnifeMoveLogicTest, CuttingSetsTheSpeedFactorByControls) {
    struct Case {
        Controls controls;
        float afterContact;
    };
    const std::vector<Case> cases{
        {Controls::hold, 0.8f}, {Controls::swipe, 0.8f}, {Controls::slide, 0.2f}};
    GAME::Level::PastaRefs& sheet =
        engine.createObject("Sheet").addComponent<GAME::Level::PastaRefs>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.controls));
        level->currentControls = c.controls;
        level->PastaSliced.raise(&sheet);
        EXPECT_FLOAT_EQ(knives->slicingSpeedMultiplier, 1.0f);
        level->StartedSlice.raise();
        EXPECT_FLOAT_EQ(knives->slicingSpeedMultiplier, c.afterContact);
    }
}

// The mover's handle names just the newest knife, yet the older one must keep its own motion: ten
// steps of 0.1 take the first from 10 to 9 and the second from 5 to 4.
TEST_F(KnifeMoveLogicTest, EveryKnifeKeepsMovingOnItsOwn) {
    kn::KnifeRefs& first = spawn(KnifeType::horizontal, Controls::hold);
    kn::KnifeRefs& second = spawn(KnifeType::horizontal, Controls::hold);
    setPosition(second, {0, 5.0f, 0});
    holdPointer();
    frames(9);
    expectAt(first, {0, 9.0f, 0});
    expectAt(second, {0, 4.0f, 0});
    EXPECT_EQ(mover->knife.get(), &second);
}

TEST_F(KnifeMoveLogicTest, RoutineEndsWithItsKnife) {
    kn::KnifeRefs& knife = spawn(KnifeType::vertical, Controls::hold);
    holdPointer();
    // Shows that a routine is waiting beforehand; otherwise the zero count at the end would prove
    // nothing.
    ASSERT_GT(engine.routines().waitingCount(), 0u);
    engine.destroy(knife.sceneObject());
    frames(3);
    EXPECT_EQ(engine.routines().waitingCount(), 0u);
    EXPECT_FALSE(mover->knife);
}
