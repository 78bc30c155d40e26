// Paths, punches, shakes and the non-float value kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/tween/TweenEngine.h"

namespace pm::platform {
namespace {

// Linear easing keeps progress proportional to elapsed time, so the tests using it can work out
// midpoints by hand: half the duration means half the way.
TweenOptions linearOptions() {
    TweenOptions options;
    options.ease = Ease::linear;
    return options;
}

// Compares each axis on its own, with room for float rounding. It suits values taken mid-tween;
// end values are mostly checked with EXPECT_EQ, because they must match exactly.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Runs a vec3 tween to its end in fixed steps and returns every value it set.
std::vector<glm::vec3> runVec3(
    TweenEngine& engine, glm::vec3& value, float duration, float step,
    const std::function<TweenHandle(TweenEngine::Vec3Getter, TweenEngine::Vec3Setter)>& start) {
    std::vector<glm::vec3> seen;
    // The setter refers to the local seen and the caller's value, so the tween has to be finished
    // before this function returns; the isPlaying check below confirms that.
    const TweenHandle tween = start([&value] { return value; },
                                    [&value, &seen](glm::vec3 v) {
                                        value = v;
                                        seen.push_back(v);
                                    });
    // Rounds instead of truncating, since a float quotient such as 1.0f / 0.01f may land just
    // under the whole number and lose the last step. Choose a duration that is a multiple of step:
    // 1 s in steps of 0.3 s would give 3 updates and stop at 0.9 s.
    const int steps = static_cast<int>(std::lround(duration / step));
    for (int i = 0; i < steps; ++i) engine.update(step);
    EXPECT_FALSE(engine.isPlaying(tween));
    return seen;
}

TEST(PathTweenTest, PassesThroughEveryPointAtConstantSpeed) {
    TweenEngine engine;
    glm::vec3 value(0.0f);
    const std::vector<glm::vec3> points{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    // 20 units in 2 s: one unit per 0.1 s step.
    const auto seen = runVec3(engine, value, 2.0f, 0.1f, [&](auto /*getter*/, auto setter) {
        return engine.path(nullptr, setter, points, 2.0f, linearOptions());
    });
    ASSERT_EQ(seen.size(), 20u);
    // seen[i] is the value after i + 1 steps, so seen[4] is at 0.5 s, 5 units along, and seen[14]
    // is 5 units past the corner.
    expectNear(seen[4], {5, 0, 0});
    expectNear(seen[9], {10, 0, 0});
    expectNear(seen[14], {10, 5, 0});
    EXPECT_EQ(seen.back(), points.back());
    // The corner falls exactly on the tenth step. If a step straddled it, the straight distance
    // between neighbours would be shorter than the path travelled and this check would fail.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_NEAR(glm::distance(seen[i - 1], seen[i]), 1.0f, 1e-4f) << "step " << i;
    }
}

TEST(PathTweenTest, WithAGetterTheMoveBeginsWhereTheObjectStands) {
    TweenEngine engine;
    // Starting 10 units before the first point adds a leg, making 20 units in 1 s. The first half
    // second therefore ends on the first point.
    glm::vec3 value(0, -10, 0);
    const auto seen = runVec3(engine, value, 1.0f, 0.5f, [&](auto getter, auto setter) {
        return engine.path(getter, setter, {{0, 0, 0}, {0, 10, 0}}, 1.0f, linearOptions());
    });
    ASSERT_EQ(seen.size(), 2u);
    expectNear(seen[0], {0, 0, 0});
    EXPECT_EQ(seen[1], glm::vec3(0, 10, 0));
}

TEST(PathTweenTest, AStartEqualToTheFirstPointAddsNoStandingStill) {
    TweenEngine engine;
    glm::vec3 value(0, 0, 0);
    const auto seen = runVec3(engine, value, 1.0f, 0.5f, [&](auto getter, auto setter) {
        return engine.path(getter, setter, {{0, 0, 0}, {0, 10, 0}}, 1.0f, linearOptions());
    });
    ASSERT_EQ(seen.size(), 2u);
    // Only the 10 units between the points count, so half the time gives 5. A zero-length leg that
    // took up time would leave the value short of that.
    expectNear(seen[0], {0, 5, 0});
}

TEST(PunchTweenTest, SwingsBothWaysAndEndsExactlyAtTheStart) {
    struct Case {
        float elasticity;
        bool crossesStart;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.5f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.elasticity);
        TweenEngine engine;
        const glm::vec3 start(1, 2, 3);
        glm::vec3 value = start;
        const auto seen = runVec3(engine, value, 1.0f, 0.01f, [&](auto getter, auto setter) {
            return engine.punch(getter, setter,
                                {.amount = {10, 0, 0}, .vibrato = 8, .elasticity = c.elasticity},
                                1.0f);
        });
        float highest = start.x;
        float lowest = start.x;
        for (const glm::vec3 v : seen) {
            highest = std::max(highest, v.x);
            lowest = std::min(lowest, v.x);
            // The punch has no amount on y and z, so these must stay exactly equal, without a
            // tolerance.
            EXPECT_EQ(v.y, start.y);
            EXPECT_EQ(v.z, start.z);
        }
        EXPECT_GT(highest, start.x + 5.0f);
        if (c.crossesStart) {
            // The required backswing scales with elasticity: with start.x at 1, x must drop below
            // -1 for 1.0 and below 0 for 0.5.
            EXPECT_LT(lowest, start.x - 2.0f * c.elasticity);
        } else {
            EXPECT_GE(lowest, start.x - 1e-5f);
        }
        EXPECT_EQ(value, start);
    }
}

TEST(PunchTweenTest, KilledWithCompletionItRestsOnTheStart) {
    TweenEngine engine;
    glm::vec3 value(4, 5, 6);
    const TweenHandle tween = engine.punch([&] { return value; }, [&](glm::vec3 v) { value = v; },
                                           {.amount = {0, 3, 0}}, 1.0f);
    engine.update(0.03f);
    // Makes sure the punch has moved the value; otherwise the check after kill would pass even if
    // kill did nothing.
    ASSERT_NE(value, glm::vec3(4, 5, 6));
    engine.kill(tween, true);
    EXPECT_EQ(value, glm::vec3(4, 5, 6));
}

std::vector<glm::vec3> shakeValues(TweenEngine& engine, ShakeShape shape) {
    // The shake tests measure offsets from this start of 1 on each axis.
    glm::vec3 value(1, 1, 1);
    return runVec3(engine, value, 1.0f, 0.01f, [&](auto getter, auto setter) {
        return engine.shake(getter, setter, shape, 1.0f);
    });
}

TEST(ShakeTweenTest, StaysWithinTheStrengthAndEndsExactlyAtTheStart) {
    // The second argument is the seed; fixing it makes the shake the same on every run.
    TweenEngine engine(10, 7);
    const auto seen = shakeValues(engine, {.strength = {0.5f, 0.5f, 0.5f}, .vibrato = 6});
    bool moved = false;
    for (const glm::vec3 v : seen) {
        // The limit holds per axis, not for the distance: 0.5 on all three axes is already about
        // 0.87 away.
        for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(v[axis] - 1.0f), 0.5f + 1e-5f);
        moved = moved || glm::distance(v, glm::vec3(1)) > 0.1f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(seen.back(), glm::vec3(1, 1, 1));
}

TEST(ShakeTweenTest, FadeOutMakesLaterShakesSmaller) {
    TweenEngine engine(10, 3);
    const auto seen =
        shakeValues(engine, {.strength = glm::vec3(1.0f), .vibrato = 10, .fadeOut = true});
    // The largest offset in the first and in the last quarter of the shake.
    float early = 0.0f;
    float late = 0.0f;
    // With 100 values a quarter is 25: early covers indices 0 to 24, while late walks back from 99
    // to 75.
    const std::size_t quarter = seen.size() / 4;
    for (std::size_t i = 0; i < quarter; ++i) {
        early = std::max(early, glm::distance(seen[i], glm::vec3(1)));
        late = std::max(late, glm::distance(seen[seen.size() - 1 - i], glm::vec3(1)));
    }
    EXPECT_LT(late, early * 0.5f);
}

TEST(ShakeTweenTest, DrawsFromTheEnginesOwnSeededGenerator) {
    const ShakeShape shape{.strength = glm::vec3(0.5f), .vibrato = 6, .randomness = 90};
    TweenEngine first(10, 42);
    TweenEngine busy(10, 42);
    TweenEngine second(10, 42);
    const auto a = shakeValues(first, shape);
    shakeValues(busy, shape);  // another engine drawing in between changes nothing
    shakeValues(busy, shape);
    const auto b = shakeValues(second, shape);
    // Equal seeds must give exactly equal sequences, so no tolerance is used.
    EXPECT_EQ(a, b);

    TweenEngine otherSeed(10, 43);
    // A different seed must change the result, which rules out a shake that ignores the seed and
    // would pass the check above.
    EXPECT_NE(shakeValues(otherSeed, shape), a);
}

TEST(ValueKindsTest, QuaternionsTurnAlongTheShorterArc) {
    TweenEngine engine;
    // glm's constructor takes w first, so this is the identity rotation.
    glm::quat value(1, 0, 0, 0);
    const glm::quat end = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    engine.to<glm::quat>([&] { return value; }, [&](glm::quat q) { value = q; }, end, 1.0f,
                         linearOptions());
    engine.update(0.5f);
    // Half of the 90 degree turn; the axis check confirms it is still about y.
    EXPECT_NEAR(glm::degrees(glm::angle(value)), 45.0f, 1e-3f);
    EXPECT_NEAR(glm::axis(value).y, 1.0f, 1e-4f);
    engine.update(0.5f);
    EXPECT_EQ(value, end);
}

TEST(ValueKindsTest, ColoursBlendEveryChannel) {
    TweenEngine engine;
    glm::vec4 colour(0.0f);
    // The start is passed in, so no getter is needed. Alpha runs down from 1 to 0 while the other
    // channels rise, which covers both directions in one blend.
    engine.fromTo(
        glm::vec4(0, 0, 0, 1), glm::vec4(1, 0.5f, 0.2f, 0), [&](glm::vec4 c) { colour = c; }, 1.0f,
        linearOptions());
    engine.update(0.5f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-6f);
    EXPECT_NEAR(colour.g, 0.25f, 1e-6f);
    EXPECT_NEAR(colour.b, 0.1f, 1e-6f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-6f);
}

}  // namespace
}  // namespace pm::platform
