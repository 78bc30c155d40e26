// The capsule's bounds must hold the whole capsule and no more: too small and a pair it is in
// is never found; too large and its neighbours are visited for nothing.
#include "platform/physics/bullet/TightCapsule.h"

#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "platform/core/Random.h"

namespace pm::platform::bullet {
namespace {

// Furthest the capsule reaches along a world axis, by Bullet's own support mapping.
float reach(const btCapsuleShape& capsule, const btTransform& t, const btVector3& axis) {
    const btVector3 local = capsule.localGetSupportingVertex(t.getBasis().transpose() * axis);
    return (t * local).dot(axis);
}

TEST(TightCapsule, BoundsTouchTheCapsuleOnEverySide) {
    Random random;
    random.seed(11);
    auto draw = [&](float lo, float hi) { return random.rangeFloat(lo, hi); };
    for (int i = 0; i < 500; ++i) {
        const int upAxis = random.rangeInt(0, 3);
        const TightCapsule capsule(draw(0.05f, 2), draw(0.0f, 4), upAxis);
        btQuaternion turn(btVector3(draw(-1, 1), draw(-1, 1), draw(-1, 1)).normalized(),
                          draw(0.0f, 6.28f));
        if (i % 5 == 0) turn = btQuaternion::getIdentity();
        const btTransform t(turn, btVector3(draw(-5, 5), draw(-5, 5), draw(-5, 5)));
        btVector3 min, max;
        capsule.getAabb(t, min, max);
        for (int a = 0; a < 3; ++a) {
            btVector3 axis(0, 0, 0);
            axis[a] = 1;
            ASSERT_NEAR(max[a], reach(capsule, t, axis), 1e-4f) << "case " << i << " axis " << a;
            ASSERT_NEAR(min[a], -reach(capsule, t, -axis), 1e-4f) << "case " << i << " axis " << a;
        }
    }
}

TEST(TightCapsule, IsBulletsCapsuleAlongEachAxis) {
    const btCapsuleShapeX x(0.3f, 1.2f);
    const btCapsuleShape y(0.3f, 1.2f);
    const btCapsuleShapeZ z(0.3f, 1.2f);
    const btCapsuleShape* bullets[] = {&x, &y, &z};
    // Slanted, where Bullet's box around the capsule is wider than the capsule.
    const btTransform slant(btQuaternion(btVector3(1, 1, 0).normalized(), 0.7f), btVector3(1, 2, 3));
    for (int axis = 0; axis < 3; ++axis) {
        const TightCapsule tight(0.3f, 1.2f, axis);
        const btCapsuleShape& bullet = *bullets[axis];
        EXPECT_EQ(tight.getShapeType(), CAPSULE_SHAPE_PROXYTYPE);
        EXPECT_EQ(tight.getUpAxis(), bullet.getUpAxis());
        EXPECT_FLOAT_EQ(tight.getRadius(), bullet.getRadius());
        EXPECT_FLOAT_EQ(tight.getHalfHeight(), bullet.getHalfHeight());
        EXPECT_FLOAT_EQ(tight.getMargin(), bullet.getMargin());

        btVector3 tightMin, tightMax, boxMin, boxMax;
        tight.getAabb(btTransform::getIdentity(), tightMin, tightMax);
        bullet.getAabb(btTransform::getIdentity(), boxMin, boxMax);
        for (int a = 0; a < 3; ++a) {
            EXPECT_FLOAT_EQ(tightMin[a], boxMin[a]) << axis;  // unturned, the box is tight
            EXPECT_FLOAT_EQ(tightMax[a], boxMax[a]) << axis;
        }
        tight.getAabb(slant, tightMin, tightMax);
        bullet.getAabb(slant, boxMin, boxMax);
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(tightMin[a], boxMin[a]) << axis;
            EXPECT_LE(tightMax[a], boxMax[a]) << axis;
        }
        EXPECT_LT((tightMax - tightMin).length(), (boxMax - boxMin).length() - 0.1f) << axis;
    }
}

}  // namespace
}  // namespace pm::platform::bullet
