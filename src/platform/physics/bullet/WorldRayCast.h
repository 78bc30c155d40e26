#pragma once
// The nearest body on the chosen layers along a ray through a Bullet world.
#include <optional>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <glm/glm.hpp>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RayHit.h"

namespace pm::platform::bullet {

std::optional<RayHit> castRay(const btCollisionWorld& world, const glm::vec3& origin,
                              const glm::vec3& direction, float maxDistance, LayerMask layers,
                              TriggerHits triggers);

}  // namespace pm::platform::bullet
