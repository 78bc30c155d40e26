#include "platform/physics/bullet/WorldRayCast.h"

#include <algorithm>
#include <utility>

#include "platform/physics/bullet/BulletBody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/LayerRayCallback.h"

namespace pm::platform::bullet {

namespace {

// How far the world's bounds are widened before a ray is clipped to them.
constexpr float kClipMargin = 1.0f;

// The stretch [near, far] of the ray that lies in the box, if any.
std::optional<std::pair<float, float>> clip(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, const glm::vec3& lo,
                                            const glm::vec3& hi) {
    float near = 0.0f;
    float far = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return std::nullopt;
    }
    return std::pair{near, far};
}

}  // namespace

std::optional<RayHit> castRay(const btCollisionWorld& world, const glm::vec3& origin,
                              const glm::vec3& direction, float maxDistance, LayerMask layers,
                              TriggerHits triggers) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    const glm::vec3 unit = direction / length;

    // Bullet reports where along the segment it hit as a fraction, so a very long segment
    // loses precision: test only the stretch inside the world's bounds.
    btVector3 lo;
    btVector3 hi;
    world.getBroadphase()->getBroadphaseAabb(lo, hi);
    const auto span = clip(origin, unit, maxDistance, toGlm(lo) - glm::vec3(kClipMargin),
                           toGlm(hi) + glm::vec3(kClipMargin));
    if (!span) return std::nullopt;
    const auto [near, far] = *span;
    const btVector3 from = toBt(origin + unit * near);
    const btVector3 to = toBt(origin + unit * far);

    LayerRayCallback callback(from, to, layers, triggers);
    world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;

    const BulletBody& body = *BulletBody::of(callback.m_collisionObject);
    RayHit hit;
    hit.body = body.id();
    hit.userValue = body.settings().userValue;
    hit.distance = near + callback.m_closestHitFraction * (far - near);
    hit.point = origin + unit * hit.distance;
    const glm::vec3 normal = toGlm(callback.m_hitNormalWorld);
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : -unit;
    return hit;
}

}  // namespace pm::platform::bullet
