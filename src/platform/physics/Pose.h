#pragma once
// Where a body is: the origin of its own frame and its orientation, in world space.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pm::platform {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace pm::platform
