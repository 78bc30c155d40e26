#pragma once

#include <glm/vec3.hpp>

namespace pm::platform {

// A half-line in world space; direction has unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace pm::platform
