/*
 * Adds a fading sine wave to the value read at begin.
 */
#include "platform/tween/PunchTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace pm::platform {

PunchTrack::PunchTrack(Getter getter, Setter setter, PunchShape shape, float duration)
    : getter_(std::move(getter)), setter_(std::move(setter)), shape_(shape) {
    shape_.elasticity = std::clamp(shape_.elasticity, 0.0f, 1.0f);
    // Half waves are whole, so the sine ends at zero: 10 per second over 0.25 s is 2.5, rounded to
    // 3.
    swings_ = std::max(1, static_cast<int>(std::lround(shape_.vibrato * std::max(duration, 0.0f))));
}

void PunchTrack::apply(float t, Ease) {
    setter_(start_ + offsetAt(t));
}

glm::vec3 PunchTrack::offsetAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    // Each swing is one half wave; the odd ones point back past the start.
    float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings_) * t);
    if (wave < 0.0f) wave *= shape_.elasticity;
    // With two swings, t = 0.25 gives 75 % of the amount and t = 0.75 gives -25 % times
    // elasticity.
    return shape_.amount * (wave * (1.0f - t));
}

}  // namespace pm::platform
