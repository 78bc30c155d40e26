#pragma once
// The kinds of value a tween can drive, and how each one blends between two values.
#include <concepts>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pm::platform {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

// Plain linear blending; k may lie outside [0, 1] with overshooting eases.
template <class T>
T blend(const T& from, const T& to, float k) {
    return from + (to - from) * k;
}

// Rotations turn along the shorter arc at an even angular speed.
inline glm::quat blend(const glm::quat& from, const glm::quat& to, float k) {
    return glm::normalize(glm::slerp(from, to, k));
}

}  // namespace pm::platform
