#pragma once
// The nearest body a ray met.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/BodyId.h"

namespace pm::platform {

struct RayHit {
    BodyId body;
    std::uint64_t userValue = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface hit, facing the ray's origin
    float distance = 0.0f;   // from the ray's origin to the point
};

// Trigger bodies are hit by default, as common engines do for trigger colliders.
enum class TriggerHits { include, ignore };

}  // namespace pm::platform
