/*
 * Converts haptic requests into motor levels and a duration. Named patterns become continuous
 * haptics first, so one conversion serves both kinds.
 */
#include "platform/haptics/Rumble.h"

#include <algorithm>
#include <cmath>

namespace pm::platform {

namespace {

std::uint16_t motorLevel(float share) {
    return static_cast<std::uint16_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * 65535.0f));
}

float unit(float value) {
    // Clamping would let NaN through, and converting that to an integer has no defined result.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

ContinuousHaptic patternAsContinuous(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::selection:
            return {.intensity = 0.35f, .sharpness = 1.0f, .durationSeconds = 0.05f};
        case HapticPattern::mediumImpact:
            return {.intensity = 0.7f, .sharpness = 0.5f, .durationSeconds = 0.1f};
    }
    return {};
}

Rumble rumbleFor(const ContinuousHaptic& haptic) {
    const float intensity = unit(haptic.intensity);
    const float sharpness = unit(haptic.sharpness);
    const float seconds = std::isfinite(haptic.durationSeconds) ? haptic.durationSeconds : 0.0f;
    Rumble rumble;
    // Sharpness splits the intensity between the motors: mediumImpact gives 0.7 * 0.5 = 0.35 to
    // each, level 22937, for 100 ms.
    rumble.lowFrequency = motorLevel(intensity * (1.0f - sharpness));
    rumble.highFrequency = motorLevel(intensity * sharpness);
    rumble.milliseconds =
        static_cast<std::uint32_t>(std::lround(std::max(seconds, 0.0f) * 1000.0f));
    return rumble;
}

}  // namespace pm::platform
