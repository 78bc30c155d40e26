#pragma once
// Plain geometry of shape descriptions: exact world bounds (no collision margin), volume,
// and the radius of the largest sphere around a point that stays inside.
#include <vector>

#include "platform/physics/Bounds.h"
#include "platform/physics/Pose.h"
#include "platform/physics/ShapeDesc.h"

namespace pm::platform {

// Below this a size is treated as this, so that no shape degenerates to a point or a plane
// that collision detection cannot handle.
constexpr float kMinShapeSize = 1e-3f;

// The shape with every size raised to at least kMinShapeSize.
ShapeDesc withMinimumSize(ShapeDesc shape);

// World bounds of a shape on a body at `bodyPose`.
Bounds shapeBounds(const ShapeDesc& shape, const Pose& bodyPose);

float shapeVolume(const ShapeGeometry& geometry);

// How far `point` (in the body's frame) is from the shape's surface, measured inward; zero
// or less when the point is not inside.
float depthInside(const ShapeDesc& shape, const glm::vec3& point);

// The volume-weighted centre of the shapes, in the body's frame.
glm::vec3 centreOfVolume(const std::vector<ShapeDesc>& shapes);

}  // namespace pm::platform
