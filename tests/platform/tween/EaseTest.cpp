/*
 * Checks applyEase at both ends of each listed curve, at a few points worked out by hand, and for
 * the overshoot of the back curves.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pm::platform {
namespace {

// Kept by hand: a new Ease value is tested for its end points only once it is added here.
constexpr Ease kAllEases[] = {Ease::linear,   Ease::inQuad,    Ease::outQuad,    Ease::inOutQuad,
                              Ease::inCubic,  Ease::outCubic,  Ease::inOutCubic, Ease::inSine,
                              Ease::outSine,  Ease::inOutSine, Ease::inBack,     Ease::outBack,
                              Ease::inOutBack};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(applyEase(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(applyEase(ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, KnownValuesInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Examples: outQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, inOutQuad at 0.25 is 2 * 0.25 * 0.25 =
    // 0.125, and outSine at a third is the sine of 30 degrees, 0.5.
    const Case cases[] = {
        {Ease::linear, 0.3f, 0.3f},         {Ease::inQuad, 0.5f, 0.25f},
        {Ease::outQuad, 0.5f, 0.75f},       {Ease::inOutQuad, 0.25f, 0.125f},
        {Ease::inOutQuad, 0.75f, 0.875f},   {Ease::inCubic, 0.5f, 0.125f},
        {Ease::outCubic, 0.5f, 0.875f},     {Ease::inOutSine, 0.5f, 0.5f},
        {Ease::outSine, 1.0f / 3.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackCurvesLeaveTheUnitRange) {
    // Both start at the limits of the unit range, so they move only if a curve goes beyond it.
    float lowest = 0.0f;
    float highest = 1.0f;
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        lowest = std::min(lowest, applyEase(Ease::inBack, t));
        highest = std::max(highest, applyEase(Ease::outBack, t));
    }
    EXPECT_LT(lowest, -0.05f);
    EXPECT_GT(highest, 1.05f);
}

}  // namespace
}  // namespace pm::platform
