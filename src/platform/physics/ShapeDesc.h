#pragma once
// The shapes a body is made of. Sizes are full world sizes, not scaled by anything.
#include <variant>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pm::platform {

enum class Axis { x, y, z };

struct BoxShape {
    glm::vec3 halfExtents{0.5f};
};

struct SphereShape {
    float radius = 0.5f;
};

// Height is the total length along the axis, caps included; a height below two radii gives
// a sphere.
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;
    Axis axis = Axis::y;
};

using ShapeGeometry = std::variant<BoxShape, SphereShape, CapsuleShape>;

// One shape placed in the body's frame.
struct ShapeDesc {
    ShapeGeometry geometry = BoxShape{};
    glm::vec3 offset{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace pm::platform
