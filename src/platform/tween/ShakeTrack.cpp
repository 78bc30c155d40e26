/*
 * Draws a list of random offsets at begin and then only interpolates between them, so apply uses
 * no random numbers and the same t gives the same offset.
 */
#include "platform/tween/ShakeTrack.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <utility>

namespace pm::platform {

namespace {

glm::vec3 randomDirection(Random& random) {
    // An even z with an even angle spreads directions uniformly over the sphere.
    const float z = random.rangeFloat(-1.0f, 1.0f);
    const float angle = random.rangeFloat(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// The reverse of `previous`, turned by up to `maxDegrees` in a random direction.
glm::vec3 nextDirection(Random& random, glm::vec3 previous, float maxDegrees) {
    const glm::vec3 back = -previous;
    // The cross product is perpendicular to back, so the rotation turns it by the full angle.
    glm::vec3 axis = glm::cross(back, randomDirection(random));
    // Nearly parallel vectors leave no usable axis, and normalising it would divide by almost
    // zero. The z axis is tried next, then x, which works when back itself lies along z.
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(back, glm::vec3(0.0f, 0.0f, 1.0f));
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::vec3(1.0f, 0.0f, 0.0f);
    const float turn = glm::radians(random.rangeFloat(0.0f, maxDegrees));
    return glm::angleAxis(turn, glm::normalize(axis)) * back;
}

}  // namespace

ShakeTrack::ShakeTrack(Getter getter, Setter setter, ShakeShape shape, float duration)
    : getter_(std::move(getter)), setter_(std::move(setter)), shape_(shape) {
    shape_.randomness = std::clamp(shape_.randomness, 0.0f, 180.0f);
    shakes_ = std::max(1, static_cast<int>(std::lround(shape_.vibrato * std::max(duration, 0.0f))));
}

void ShakeTrack::begin(Random& random) {
    start_ = getter_();
    // One zero key is added at each end, so the shake leaves from the start and returns to it.
    keys_.assign(static_cast<std::size_t>(shakes_) + 2, glm::vec3(0.0f));
    glm::vec3 direction = randomDirection(random);
    for (int i = 0; i < shakes_; ++i) {
        if (i > 0) direction = nextDirection(random, direction, shape_.randomness);
        // Four fading shakes have sizes 1, 0.75, 0.5 and 0.25.
        const float size =
            shape_.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes_) : 1.0f;
        keys_[static_cast<std::size_t>(i) + 1] = direction * shape_.strength * size;
    }
}

void ShakeTrack::apply(float t, Ease) {
    setter_(start_ + offsetAt(t));
}

glm::vec3 ShakeTrack::offsetAt(float t) const {
    if (keys_.size() < 2) return glm::vec3(0.0f);
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys_.size() - 1);
    // At t = 1 the index would be the last key, which has no successor; the cap makes it the last
    // segment with k = 1. Six keys at t = 0.5 give 2.5, halfway between keys 2 and 3.
    const auto i = std::min(static_cast<std::size_t>(at), keys_.size() - 2);
    const float k = at - static_cast<float>(i);
    return keys_[i] + (keys_[i + 1] - keys_[i]) * k;
}

}  // namespace pm::platform
