/*
 * Geometry worked out straight from shape descriptions, with no state kept between calls. Each
 * function that depends on the kind of shape visits the variant, and the last branch of each
 * visiting lambda takes the capsule. Bounds, volume and depth all treat a capsule as a segment
 * with a radius around it, and share cylinderHalfLength so that they agree on its form. Sizes are
 * used as given except in withMinimumSize, so a caller that needs the lower limit applies it
 * first.
 */
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pm::platform {

namespace {

glm::vec3 axisVector(Axis axis) {
    switch (axis) {
        case Axis::x:
            return {1.0f, 0.0f, 0.0f};
        case Axis::y:
            return {0.0f, 1.0f, 0.0f};
        case Axis::z:
            return {0.0f, 0.0f, 1.0f};
    }
    return {0.0f, 1.0f, 0.0f};
}

// Half the distance between the cap centres. Radius 0.5 and height 2 give 0.5; height 0.6 would
// give -0.2, which is held at 0 and leaves a sphere.
float cylinderHalfLength(const CapsuleShape& capsule) {
    return std::max(capsule.height * 0.5f - capsule.radius, 0.0f);
}

struct Extent {
    glm::vec3 operator()(const BoxShape& box, const glm::mat3& basis) const {
        // The columns are the box's axes in world space; their absolute values add up the reach of
        // all three along each world axis. A unit half-extent cube turned 45 degrees about z
        // reaches 0.707 + 0.707 = 1.414 along x.
        const glm::mat3 absolute(glm::abs(basis[0]), glm::abs(basis[1]), glm::abs(basis[2]));
        return absolute * box.halfExtents;
    }
    glm::vec3 operator()(const SphereShape& sphere, const glm::mat3&) const {
        return glm::vec3(sphere.radius);
    }
    glm::vec3 operator()(const CapsuleShape& capsule, const glm::mat3& basis) const {
        const glm::vec3 axis = basis * axisVector(capsule.axis);
        return glm::abs(axis) * cylinderHalfLength(capsule) + glm::vec3(capsule.radius);
    }
};

}  // namespace

ShapeDesc withMinimumSize(ShapeDesc shape) {
    std::visit(
        [](auto& g) {
            using G = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<G, BoxShape>) {
                g.halfExtents = glm::max(g.halfExtents, glm::vec3(kMinShapeSize));
            } else if constexpr (std::is_same_v<G, SphereShape>) {
                g.radius = std::max(g.radius, kMinShapeSize);
            } else {
                g.radius = std::max(g.radius, kMinShapeSize);
                // Zero is enough here: a height below two radii already counts as a sphere of the
                // raised radius.
                g.height = std::max(g.height, 0.0f);
            }
        },
        shape.geometry);
    return shape;
}

Bounds shapeBounds(const ShapeDesc& shape, const Pose& bodyPose) {
    const glm::quat rotation = bodyPose.rotation * shape.rotation;
    // The offset turns with the body only; the shape's own rotation spins it about its centre
    // without moving that centre.
    const glm::vec3 centre = bodyPose.position + bodyPose.rotation * shape.offset;
    const glm::mat3 basis = glm::mat3_cast(rotation);
    const glm::vec3 extent =
        std::visit([&](const auto& g) { return Extent{}(g, basis); }, shape.geometry);
    return {centre - extent, centre + extent};
}

float shapeVolume(const ShapeGeometry& geometry) {
    constexpr float pi = std::numbers::pi_v<float>;
    return std::visit(
        [&](const auto& g) -> float {
            using G = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<G, BoxShape>) {
                return 8.0f * g.halfExtents.x * g.halfExtents.y * g.halfExtents.z;
            } else if constexpr (std::is_same_v<G, SphereShape>) {
                return 4.0f / 3.0f * pi * g.radius * g.radius * g.radius;
            } else {
                const float r = g.radius;
                // Cylinder plus two half spheres: radius 0.5 and height 2 give pi * 0.25 * (1 +
                // 0.667), about 1.309.
                return pi * r * r * (2.0f * cylinderHalfLength(g) + 4.0f / 3.0f * r);
            }
        },
        geometry);
}

float depthInside(const ShapeDesc& shape, const glm::vec3& point) {
    // Into the shape's own frame, where each geometry is centred and axis-aligned.
    const glm::vec3 local = glm::conjugate(shape.rotation) * (point - shape.offset);
    return std::visit(
        [&](const auto& g) -> float {
            using G = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<G, BoxShape>) {
                // The nearest face decides. Outside, at least one component is negative, so the
                // minimum is too.
                const glm::vec3 room = g.halfExtents - glm::abs(local);
                return std::min({room.x, room.y, room.z});
            } else if constexpr (std::is_same_v<G, SphereShape>) {
                return g.radius - glm::length(local);
            } else {
                const glm::vec3 axis = axisVector(g.axis);
                const float half = cylinderHalfLength(g);
                const float along = std::clamp(glm::dot(local, axis), -half, half);
                return g.radius - glm::length(local - axis * along);
            }
        },
        shape.geometry);
}

glm::vec3 centreOfVolume(const std::vector<ShapeDesc>& shapes) {
    glm::vec3 weighted(0.0f);
    float total = 0.0f;
    for (const ShapeDesc& shape : shapes) {
        const float volume = shapeVolume(shape.geometry);
        weighted += shape.offset * volume;
        total += volume;
    }
    // Without shapes the total is 0, and the body's origin stands in for a division by zero.
    return total > 0.0f ? weighted / total : glm::vec3(0.0f);
}

}  // namespace pm::platform
