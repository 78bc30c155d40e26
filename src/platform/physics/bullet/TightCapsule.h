#pragma once
// Bullet's capsule, but with bounds that fit it: Bullet bounds a turned capsule by the box
// around it, which for the game's short, round parts lying at a slant reaches well past the
// capsule on every side. Each body of a heap then overlaps many neighbours it is nowhere
// near, and every such pair costs the broadphase and the narrowphase a visit each step.
// Still Bullet's capsule in every other way, its shape type included, so that Bullet's own
// capsule tests and the game's capsule-box test take it as they would Bullet's.
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace pm::platform::bullet {

class TightCapsule : public btCapsuleShape {
  public:
    // As Bullet's: `height` is the distance between the centres of the caps; `upAxis` is the
    // axis it lies along, 0 to 2.
    TightCapsule(btScalar radius, btScalar height, int upAxis);

    // The segment between the caps' centres, bounded and widened by the radius.
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;

    const char* getName() const override { return "TightCapsule"; }
};

}  // namespace pm::platform::bullet
