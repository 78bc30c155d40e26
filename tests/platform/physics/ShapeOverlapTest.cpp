// The shortcuts a trigger's overlap test takes (a box's bounds test, the separating axis test
// for two boxes) must answer as the general convex test does, away from touching distance.
#include "platform/physics/bullet/ShapeOverlap.h"

#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <memory>

#include "platform/core/Random.h"

namespace pm::platform::bullet {
namespace {

// How far apart the two shapes are (negative when they overlap), margins included.
float gap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
          const btTransform& tb) {
    btGjkEpaSolver2::sResults result;
    const float margins = a.getMarginNonVirtual() + b.getMarginNonVirtual();
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), result)) {
        return result.distance - margins;
    }
    return -1.0f;  // the cores themselves overlap
}

TEST(ShapeOverlap, ShortcutsAgreeWithTheConvexTestAwayFromTouching) {
    Random random;
    random.seed(7);
    auto draw = [&](float lo, float hi) { return random.rangeFloat(lo, hi); };
    auto pose = [&]() {
        btQuaternion turn(btVector3(draw(-1, 1), draw(-1, 1), draw(-1, 1)).normalized(),
                          draw(0.0f, 6.28f));
        if (random.rangeInt(0, 3) == 0) turn = btQuaternion::getIdentity();  // axis-aligned too
        return btTransform(turn, btVector3(draw(-3, 3), draw(-3, 3), draw(-3, 3)));
    };
    int agreed = 0, overlapping = 0;
    for (int i = 0; i < 4000; ++i) {
        const btBoxShape zone(btVector3(draw(0.2f, 3), draw(0.2f, 3), draw(0.2f, 3)));
        std::unique_ptr<btConvexShape> other;
        if (random.rangeInt(0, 2) == 0) {
            other = std::make_unique<btBoxShape>(
                btVector3(draw(0.1f, 2), draw(0.1f, 2), draw(0.1f, 2)));
        } else {
            other = std::make_unique<btCapsuleShapeZ>(draw(0.1f, 1), draw(0.0f, 4));
        }
        btCollisionObject a, b;
        a.setCollisionShape(const_cast<btBoxShape*>(&zone));
        a.setWorldTransform(pose());
        b.setCollisionShape(other.get());
        b.setWorldTransform(pose());
        const float reference = gap(zone, a.getWorldTransform(), *other, b.getWorldTransform());
        // Within this of touching, a box's rounded margin and its sharp corners may differ.
        if (std::abs(reference) < 0.1f) continue;
        ASSERT_EQ(shapesOverlap(a, b), reference < 0.0f) << "case " << i << ", gap " << reference;
        ASSERT_EQ(shapesOverlap(b, a), reference < 0.0f) << "case " << i << " turned round";
        ++agreed;
        overlapping += reference < 0.0f ? 1 : 0;
    }
    // Enough of both answers, so that neither was left untested.
    EXPECT_GT(agreed, 2500);
    EXPECT_GT(overlapping, 600);
    EXPECT_LT(overlapping, agreed - 600);
}

}  // namespace
}  // namespace pm::platform::bullet
