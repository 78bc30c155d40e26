/*
 * Builds the Bullet shapes of a body from its descriptions. Sizes are raised to the minimum first,
 * so the frame, the parts and both radii are derived from the same shapes. The frame has to be
 * settled before the parts are walked, because the inner radius is measured from its position and
 * compound children are placed relative to it. The root then points at the single part or at the
 * compound.
 */
#include "platform/physics/bullet/BuiltShape.h"

#include <algorithm>
#include <limits>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/ShapeMath.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/TightCapsule.h"

namespace pm::platform::bullet {

namespace {

// Bullet numbers the axes as the game's axis names are ordered.
static_assert(static_cast<int>(Axis::x) == 0 && static_cast<int>(Axis::y) == 1 &&
              static_cast<int>(Axis::z) == 2);

struct MakeShape {
    std::unique_ptr<btCollisionShape> operator()(const BoxShape& box) const {
        auto shape = std::make_unique<btBoxShape>(toBt(box.halfExtents));
        // Bullet keeps the margin inside the box; a thin box must not end up inside out.
        const float thinnest = std::min({box.halfExtents.x, box.halfExtents.y, box.halfExtents.z});
        // A margin of 0.04 on a box whose thinnest half extent is 0.01 is cut to 0.005; a smaller
        // margin stays.
        shape->setMargin(std::min(shape->getMargin(), thinnest * 0.5f));
        return shape;
    }
    std::unique_ptr<btCollisionShape> operator()(const SphereShape& sphere) const {
        return std::make_unique<btSphereShape>(sphere.radius);
    }
    std::unique_ptr<btCollisionShape> operator()(const CapsuleShape& capsule) const {
        // Bullet's height is the distance between the cap centres.
        const float cylinder = std::max(capsule.height - 2.0f * capsule.radius, 0.0f);
        return std::make_unique<TightCapsule>(capsule.radius, cylinder,
                                              static_cast<int>(capsule.axis));
    }
};

// A capsule's length never matters here, since it is at least as long as it is thick.
float halfSize(const ShapeGeometry& geometry) {
    if (const auto* box = std::get_if<BoxShape>(&geometry)) {
        return std::min({box->halfExtents.x, box->halfExtents.y, box->halfExtents.z});
    }
    if (const auto* sphere = std::get_if<SphereShape>(&geometry)) return sphere->radius;
    return std::get<CapsuleShape>(geometry).radius;
}

}  // namespace

BuiltShape::BuiltShape(const std::vector<ShapeDesc>& descs) {
    std::vector<ShapeDesc> shapes;
    shapes.reserve(descs.size());
    for (const ShapeDesc& desc : descs) shapes.push_back(withMinimumSize(desc));

    if (shapes.size() == 1) {
        // The frame takes over the shape's rotation as well as its offset, so no compound is
        // needed to place it.
        frame_ = {shapes[0].offset, shapes[0].rotation};
    } else {
        frame_ = {centreOfVolume(shapes), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    }

    thinnestHalfSize_ = shapes.empty() ? 0.0f : std::numeric_limits<float>::max();
    for (const ShapeDesc& shape : shapes) {
        parts_.push_back(std::visit(MakeShape{}, shape.geometry));
        thinnestHalfSize_ = std::min(thinnestHalfSize_, halfSize(shape.geometry));
        // The best single part counts, so a sphere that fits only across two parts is not found. A
        // centre outside every part, as between two distant spheres, leaves 0.
        innerRadius_ = std::max(innerRadius_, depthInside(shape, frame_.position));
    }

    if (shapes.size() == 1) {
        root_ = parts_[0].get();
        return;
    }
    // An empty compound is a valid body that simply never touches anything.
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Two equal spheres at x = 0 and x = 2 put the frame at 1 and the children at -1 and +1.
        const Pose local{shapes[i].offset - frame_.position, shapes[i].rotation};
        // The compound keeps a plain pointer; parts_ goes on owning the child.
        compound->addChildShape(toBt(local), parts_[i].get());
    }
    compound_ = std::move(compound);
    root_ = compound_.get();
}

// Defaulted here because unique_ptr needs the complete btCollisionShape to delete it, and the
// header only declares that class.
BuiltShape::~BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;

}  // namespace pm::platform::bullet
