#pragma once
// A collider's shape in its body's frame, scaled by its object's world scale as common
// engines scale colliders.
#include <glm/glm.hpp>

#include "platform/physics/ShapeDesc.h"

namespace pm::framework {

class Collider;

pm::platform::ShapeDesc shapeOf(const Collider& collider, const glm::vec3& lossyScale);

}  // namespace pm::framework
