/*
 * Checks how a circular knife turns under three control schemes: slide, where a drag sets a target
 * angle that the knife follows; swipe, where a word starts a half-turn running as a coroutine; and
 * hold, where the knife spins while the pointer is down. The tests spawn a knife, raise Swiped or
 * press the pointer, step frames and compare the angle with sums worked out from a fixed step per
 * frame. Part of the motion happens inside the spawn or the swipe itself, so the expected values
 * count that step before the first frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ScopedLogCapture.h"
#include "support/KnivesScene.h"

using namespace pm::testing;
using GAME::Knives::CircleKnifeControlsLogic;
using pm::platform::LogLevel;

namespace {

// Turning speed 100 degrees per scaled second, slide gain 1, 0.05 scaled seconds a frame. The
// circle template stands at Euler (10, 20, 30).
class CircleKnifeControlsLogicTest : public KnivesSceneFixture {
  protected:
    // Sets x and y to zero along with the new z, so the template's tilt is lost after this call.
    static void setAngle(kn::KnifeRefs& knife, float z) {
        knife.sceneObject().transform().setEulerAngles({0.0f, 0.0f, z});
    }
    // Runs frames and notes the angle after each.
    std::vector<float> anglesOver(const kn::KnifeRefs& knife, int count) {
        // The first entry is the angle after one more frame; a step already taken inside a spawn
        // or swipe is not in the list.
        std::vector<float> out;
        for (int i = 0; i < count; ++i) {
            frame();
            out.push_back(angleOf(knife));
        }
        return out;
    }
};

}  // namespace

TEST_F(CircleKnifeControlsLogicTest, MoveTowardsAngleTakesTheShorterWayAndSettles) {
    struct Case {
        float current, target, step, expected;
    };
    // The last two rows have a target past 360: 375.2 is 15.2 on the circle. From 5 it is 10.2
    // away, so one step of 10 gives 15; from 10 it is 5.2 away, within the step, and the target
    // comes back as given, not wrapped to 15.2. At exactly 180 degrees apart the turn goes in the
    // positive sense, so 180 towards 0 gives 190.
    const std::vector<Case> cases{
        {90.0f, 64.8f, 10.0f, 80.0f}, {88.0f, 90.0f, 10.0f, 90.0f},
        {10.0f, 350.0f, 5.0f, 5.0f},  {350.0f, 10.0f, 5.0f, 355.0f},
        {0.0f, 180.0f, 10.0f, 10.0f}, {180.0f, 0.0f, 10.0f, 190.0f},
        {5.0f, 375.2f, 10.0f, 15.0f}, {10.0f, 375.2f, 10.0f, 375.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " towards " << c.target);
        EXPECT_NEAR(CircleKnifeControlsLogic::MoveTowardsAngle(c.current, c.target, c.step),
                    c.expected, 1e-4f);
    }
}

// Slide-follow speed: 1000 x 0.2 degrees per scaled second, 10 degrees a frame.
TEST_F(CircleKnifeControlsLogicTest, SlideKnifeTurnsToNinetyWithoutInput) {
    // Control is off from the start, which shows that the turn to 90 does not depend on it. The
    // template's 30 plus two steps of 10 makes the 50 below.
    level->allowControl = false;
    kn::KnifeRefs& knife = spawn(KnifeType::circle, Controls::slide);
    // One step inside the spawn and one at the end of its frame; setting the angle cleared the
    // template's x and y.
    EXPECT_NEAR(angleOf(knife), 50.0f, 1e-3f);
    const glm::vec3 euler = knife.sceneObject().transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 0.0f, 1e-3f);

    const std::vector<float> angles = anglesOver(knife, 8);
    // Four steps of 10 take the knife from 50 to 90; the remaining entries show that it holds
    // there without overshooting.
    const std::vector<float> expected{60, 70, 80, 90, 90, 90, 90, 90};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(angles[i], expected[i], 1e-3f);
}

TEST_F(CircleKnifeControlsLogicTest, SlideDragSetsTheTargetFromTheAngleNow) {
    kn::KnifeRefs& knife = spawn(KnifeType::circle, Controls::slide);
    // Four frames bring the knife from 50 to 90, the angle from which the drags below are
    // reckoned.
    frames(4);
    ASSERT_NEAR(angleOf(knife), 90.0f, 1e-3f);

    // 90 - 0.1 x 360 x 1 x 0.7; a second step before the knife has moved gives the same.
    knives->Swiped.raise("right", 0.1f, 0.0f);
    EXPECT_NEAR(circle->endRot, 64.8f, 1e-3f);
    // Reckoned from the knife's angle, not from the earlier target; adding up the drags would give
    // 64.8 - 25.2 = 39.6.
    knives->Swiped.raise("right", 0.1f, 0.0f);
    EXPECT_NEAR(circle->endRot, 64.8f, 1e-3f);

    const std::vector<float> angles = anglesOver(knife, 4);
    EXPECT_NEAR(angles[0], 80.0f, 1e-3f);
    EXPECT_NEAR(angles[1], 70.0f, 1e-3f);
    // Only 5.2 degrees are left after 70, less than a step of 10, so the knife lands on the target
    // itself.
    EXPECT_NEAR(angles[2], 64.8f, 1e-3f);
    EXPECT_NEAR(angles[3], 64.8f, 1e-3f);
}

TEST_F(CircleKnifeControlsLogicTest, SlideDragLeftTurnsTheShortWayRoundZero) {
    kn::KnifeRefs& knife = spawn(KnifeType::circle, Controls::slide);
    frames(4);
    // 90 + 1 x 360 x 0.7 = 342: 108 degrees down through 0 rather than 252 up.
    knives->Swiped.raise("left", -1.0f, 0.0f);
    EXPECT_NEAR(circle->endRot, 342.0f, 1e-3f);
    // Entry i is 90 - 10 x (i + 1), so entry 8 stands at 0 and entry 9 at 350. The 8 degrees still
    // left are covered in one shortened step.
    const std::vector<float> angles = anglesOver(knife, 12);
    EXPECT_NEAR(angles[0], 80.0f, 1e-3f);
    EXPECT_NEAR(angles[8], 0.0f, 1e-3f);
    EXPECT_NEAR(angles[9], 350.0f, 1e-3f);
    EXPECT_NEAR(angles[10], 342.0f, 1e-3f);
    EXPECT_NEAR(angles[11], 342.0f, 1e-3f);
}

TEST_F(CircleKnifeControlsLogicTest, SlideDragsWithoutControlKeepTheTarget) {
    spawn(KnifeType::circle, Controls::slide);
    level->allowControl = false;
    knives->Swiped.raise("right", 0.1f, 0.0f);
    // The target is read directly, so a drag accepted by mistake shows at once, without waiting
    // for the knife to move.
    EXPECT_FLOAT_EQ(circle->endRot, 90.0f);
}

TEST_F(CircleKnifeControlsLogicTest, CircleSlidePointsAlongTheDrag) {
    struct Case {
        int width, height;
        float dx, dy;
        bool turns;
        float angle;
    };
    // The expected angle is 0.7 times the drag's direction in pixels, taken between -180 and 180.
    // On 1080 x 1920 a drag of (0.01, 0.01) is 10.8 by 19.2 pixels, or 60.64 degrees, which gives
    // 42.45; on the square screen (0.01, -0.01) is -45 degrees, so -31.5 or 328.5. The last two
    // rows have one part of a pixel or less and turn nothing, however long the other part is.
    const std::vector<Case> cases{
        {1000, 1000, 0.01f, 0.01f, true, 31.5f},    {1000, 1000, 0.01f, -0.01f, true, 328.5f},
        {1080, 1920, 0.01f, 0.01f, true, 42.4496f}, {1080, 1920, -0.01f, -0.02f, true, 286.0040f},
        {1000, 1000, 0.001f, 0.5f, false, 0.0f},    {1000, 1000, 0.5f, -0.0005f, false, 0.0f},
    };
    // Set before the spawn, because the slide turn of the tests above takes its first step there.
    level->circleSlide = true;
    kn::KnifeRefs& knife = spawn(KnifeType::circle, Controls::slide);
    // No routine: the knife stands as the template does.
    frames(3);
    EXPECT_NEAR(angleOf(knife), kCircleEuler.z, 1e-3f);

    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.width << "x" << c.height << " " << c.dx << ", " << c.dy);
        input.pointer().setScreenSize(c.width, c.height);
        // None of the expected angles is 200, so a drag that is ignored can be told from one that
        // turns the knife. The turn is checked straight after the event, with no frame in between.
        setAngle(knife, 200.0f);
        pm::platform::ScopedLogCapture capture;
        knives->Swiped.raise("right", c.dx, c.dy);
        if (c.turns) {
            EXPECT_NEAR(angleOf(knife), c.angle, 1e-3f);
            EXPECT_EQ(capture.texts(LogLevel::info), (std::vector<std::string>{"CIRCLE"}));
        } else {
            EXPECT_NEAR(angleOf(knife), 200.0f, 1e-3f);
            EXPECT_TRUE(capture.lines().empty());
        }
    }
}

// Half-turns at 100 x 1 degrees per scaled second, 5 degrees a frame; angles that 5 does not
// divide show the overshoot that the snap takes back.
TEST_F(CircleKnifeControlsLogicTest, SwipeHalfTurnsSnapToTheNextMultipleOf180) {
    struct Case {
        std::string word;
        float from;
        float firstStep;  // inside the swipe
        float target;
    };
    // A knife already on a multiple of 180 goes on to the next one instead of staying, as the rows
    // from 0 and 180 show. Left from 92 reaches 182 after 18 steps and is set back to 180.
    const std::vector<Case> cases{
        {"left", 92.0f, 97.0f, 180.0f},  {"left", 272.0f, 277.0f, 0.0f},
        {"left", 0.0f, 5.0f, 180.0f},    {"right", 0.0f, 355.0f, 180.0f},
        {"right", 92.0f, 87.0f, 0.0f},   {"right", 272.0f, 267.0f, 180.0f},
        {"right", 178.0f, 173.0f, 0.0f}, {"right", 180.0f, 175.0f, 0.0f},
        {"left", 180.0f, 185.0f, 0.0f},  {"up", 92.0f, 0.0f, 0.0f},
        {"down", 272.0f, 0.0f, 0.0f},
    };
    // Makes the half-turn speed 100 degrees per scaled second, which the 5 degrees a frame rest
    // on.
    knives->slicingSpeedMultiplier = 1.0f;
    kn::KnifeRefs& knife = spawn(KnifeType::circle, Controls::swipe);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " from " + std::to_string(c.from));
        setAngle(knife, c.from);
        // The words up and down come with the same 0.1 and 0 as right, so only the word can tell
        // them apart.
        knives->Swiped.raise(c.word, c.word == "left" ? -0.1f : 0.1f, 0.0f);
        EXPECT_NEAR(angleOf(knife), c.firstStep, 1e-3f);
        // The longest turn is 180 / 5 = 36 steps, the first of them inside the swipe, so 40 frames
        // cover every row. The same knife serves the next row, which needs this half-turn to have
        // ended.
        const std::vector<float> angles = anglesOver(knife, 40);
        EXPECT_NEAR(angles.back(), c.target, 1e-3f);
        EXPECT_FALSE(circle->currentCoroutine.running());
    }
}

TEST_F(CircleKnifeControlsLogicTest, SecondSwipeStopsTheHalfTurnAndStartsFromTheAngleReached) {
    knives->slicingSpeedMultiplier = 1.0f;
    kn::KnifeRefs& knife = spawn(KnifeType::circle, Controls::swipe);
    setAngle(knife, 92.0f);
    knives->Swiped.raise("left", -0.1f, 0.0f);
    frames(3);
    // 92 plus one step inside the swipe and three frames: 92 + 4 x 5.
    ASSERT_NEAR(angleOf(knife), 112.0f, 1e-3f);

    knives->Swiped.raise("right", 0.1f, 0.0f);
    EXPECT_NEAR(angleOf(knife), 107.0f, 1e-3f);
    // Only the new half-turn turns the knife: 5 degrees down a frame, down to 0.
    const std::vector<float> angles = anglesOver(knife, 30);
    // Were the first half-turn still running, its +5 would cancel the new -5 and the angle would
    // stay at 107.
    EXPECT_NEAR(angles[0], 102.0f, 1e-3f);
    EXPECT_NEAR(angles[1], 97.0f, 1e-3f);
    EXPECT_NEAR(angles.back(), 0.0f, 1e-3f);
}

TEST_F(CircleKnifeControlsLogicTest, UpOrDownEndsAHalfTurnAtZeroAtOnce) {
    knives->slicingSpeedMultiplier = 1.0f;
    kn::KnifeRefs& knife = spawn(KnifeType::circle, Controls::swipe);
    setAngle(knife, 92.0f);
    knives->Swiped.raise("left", -0.1f, 0.0f);
    frames(2);
    knives->Swiped.raise("down", 0.0f, 0.1f);
    EXPECT_NEAR(angleOf(knife), 0.0f, 1e-3f);
    // More frames at 0 show that the half-turn has stopped; one still running would have added 25
    // degrees by now.
    frames(5);
    EXPECT_NEAR(angleOf(knife), 0.0f, 1e-3f);
}

TEST_F(CircleKnifeControlsLogicTest, SwipeBeforeTheKnifeArrivesChangesNothing) {
    // Set by hand because no knife is spawned here; the level asks for a circle while the logic
    // has none to turn yet.
    level->currentKnifeType = KnifeType::circle;
    for (Controls controls : {Controls::swipe, Controls::slide, Controls::hold}) {
        level->currentControls = controls;
        knives->Swiped.raise("left", -0.1f, 0.0f);
        knives->Swiped.raise("up", 0.0f, -0.1f);
    }
    EXPECT_FALSE(circle->knife);
    EXPECT_FALSE(circle->currentCoroutine.running());
    EXPECT_FLOAT_EQ(circle->endRot, 90.0f);
}

TEST_F(CircleKnifeControlsLogicTest, StraightKnifeLevelsAreNotTurned) {
    spawn(KnifeType::vertical, Controls::slide);
    knives->Swiped.raise("right", 0.1f, 0.0f);
    EXPECT_FLOAT_EQ(circle->endRot, 90.0f);
    // The logic takes no hold of a vertical knife, so a drag finds nothing to turn and the target
    // keeps its 90.
    EXPECT_FALSE(circle->knife);
}

// Hold: 100 x 0.2 x 0.05 = 1 degree a frame while pressed, always in the positive sense.
TEST_F(CircleKnifeControlsLogicTest, HoldSpinsOnlyWhilePressed) {
    kn::KnifeRefs& knife = spawn(KnifeType::circle, Controls::hold);
    frames(3);
    EXPECT_NEAR(angleOf(knife), 30.0f, 1e-3f);

    frame([](pm::platform::PointerInput& p) { p.press(20.0f, 20.0f); });
    // The frame with the press already turns the knife, so it and these nine make ten degrees,
    // from 30 to 40.
    frames(9);
    EXPECT_NEAR(angleOf(knife), 40.0f, 1e-3f);
    // Turning about its own axis keeps the template's other two angles.
    const glm::vec3 euler = knife.sceneObject().transform().eulerAngles();
    EXPECT_NEAR(euler.x, kCircleEuler.x, 1e-3f);
    EXPECT_NEAR(euler.y, kCircleEuler.y, 1e-3f);

    // The frame that brings the release no longer turns the knife.
    frame([](pm::platform::PointerInput& p) { p.release(20.0f, 20.0f); });
    frames(3);
    EXPECT_NEAR(angleOf(knife), 40.0f, 1e-3f);

    level->allThrown = false;  // so the press cannot hand control back
    level->allowControl = false;
    frame([](pm::platform::PointerInput& p) { p.press(20.0f, 20.0f); });
    frames(3);
    EXPECT_NEAR(angleOf(knife), 40.0f, 1e-3f);
}

TEST_F(CircleKnifeControlsLogicTest, HalfTurnEndsWithItsKnife) {
    knives->slicingSpeedMultiplier = 1.0f;
    kn::KnifeRefs& knife = spawn(KnifeType::circle, Controls::swipe);
    setAngle(knife, 92.0f);
    knives->Swiped.raise("left", -0.1f, 0.0f);
    ASSERT_TRUE(circle->currentCoroutine.running());
    // Destroys the knife while the coroutine still has most of its turn ahead, so the routine must
    // end by itself and not go on with an object that is gone.
    engine.destroy(knife.sceneObject());
    frames(3);
    EXPECT_FALSE(circle->currentCoroutine.running());
    // A swipe with the knife gone has nothing to turn.
    knives->Swiped.raise("right", 0.1f, 0.0f);
    EXPECT_FALSE(circle->currentCoroutine.running());
}
