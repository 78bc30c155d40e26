/*
 * Turns a box, sphere or capsule collider into a platform shape, with the object's world scale
 * worked into its size and offset.
 */
#include "framework/physics/ShapeOf.h"

#include <algorithm>

#include "framework/physics/Collider.h"

namespace pm::framework {

namespace pp = pm::platform;

namespace {
// Bullet misbehaves with shapes of no size; a part shrinking away keeps a speck.
constexpr float kSmallest = 1e-3f;
}  // namespace

// Sizes use the absolute scale, but offsets keep its sign, so a mirrored object mirrors its
// collider's centre. On an axis scaled by -3, a box of size 2 centred at 1 gets half extent 3 and
// offset -3.
pp::ShapeDesc shapeOf(const Collider& collider, const glm::vec3& lossyScale) {
    const glm::vec3 s = glm::abs(lossyScale);
    pp::ShapeDesc shape;
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        shape.geometry = pp::BoxShape{glm::max(glm::abs(box->size()) * s * 0.5f, glm::vec3(kSmallest))};
        shape.offset = box->center() * lossyScale;
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // A sphere cannot stretch, so the largest axis scale wins: scale (1, 2, 3) triples the
        // radius.
        shape.geometry = pp::SphereShape{std::max(sphere->radius() * std::max({s.x, s.y, s.z}), kSmallest)};
        shape.offset = sphere->center() * lossyScale;
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const int axis = std::clamp(capsule->direction(), 0, 2);
        // The radius follows the larger scale of the two axes across the capsule, and the height
        // follows the scale along it.
        const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        pp::CapsuleShape c;
        c.radius = std::max(capsule->radius() * across, kSmallest);
        c.height = std::max(capsule->height() * s[axis], kSmallest);
        c.axis = static_cast<pp::Axis>(axis);
        shape.geometry = c;
        shape.offset = capsule->center() * lossyScale;
    }
    return shape;
}

}  // namespace pm::framework
