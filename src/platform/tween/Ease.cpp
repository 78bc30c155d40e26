/*
 * Computes easing curves as plain functions of progress, with no state. The two-sided curves join
 * two halves at t = 0.5, each squeezed into half the time and half the height.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace pm::platform {

namespace {

// The usual overshoot of the back curves: about 10 % past the end.
constexpr float kBack = 1.70158f;
// Each half of inOutBack has half the height, so this larger factor, about 2.59, keeps its
// overshoot near 10 % of the whole.
constexpr float kBackInOut = kBack * 1.525f;

float cube(float x) {
    return x * x * x;
}

}  // namespace

// t is not clamped; callers keep it in [0, 1].
float applyEase(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::linear:
            return t;
        case Ease::inQuad:
            return t * t;
        case Ease::outQuad:
            return t * (2.0f - t);
        case Ease::inOutQuad:
            // At t = 0.75 the second half gives 1 - 0.5 * 0.5 * 0.5 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 0.5f * (2.0f - 2.0f * t) * (2.0f - 2.0f * t);
        case Ease::inCubic:
            return cube(t);
        case Ease::outCubic:
            return 1.0f - cube(1.0f - t);
        case Ease::inOutCubic:
            return t < 0.5f ? 4.0f * cube(t) : 1.0f - 0.5f * cube(2.0f - 2.0f * t);
        case Ease::inSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::outSine:
            return std::sin(t * pi / 2.0f);
        case Ease::inOutSine:
            return 0.5f * (1.0f - std::cos(pi * t));
        case Ease::inBack:
            return (kBack + 1.0f) * cube(t) - kBack * t * t;
        case Ease::outBack: {
            // u runs from -1 to 0, so both extra terms vanish at the end.
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * cube(u) + kBack * u * u;
        }
        case Ease::inOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
    }
    // Reached only by a value outside the enum, which then acts as linear.
    return t;
}

}  // namespace pm::platform
