#pragma once
// Contacts between a capsule and a box, worked out exactly where the capsule's core (its
// segment) lies clear of the box, as every part resting on a truck's floor or the ground does:
// the closest points of a segment and a box, and both ends of a capsule lying along a face.
// That is a few hundred operations where Bullet's general convex test takes thousands. A
// capsule whose core reaches into the box is left to Bullet's own test, which measures how
// deep it is.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace pm::platform::bullet {

class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    // `fallback` makes Bullet's own algorithm for the pair, for cores that meet.
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped,
                        btCollisionAlgorithmCreateFunc& fallback);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Registered for (capsule, box), and swapped for (box, capsule).
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        CreateFunc(btCollisionAlgorithmCreateFunc& fallback, bool swapped);
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;
        btCollisionAlgorithmCreateFunc& fallback;
    };

  private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;
    btCollisionAlgorithmCreateFunc& fallbackFunc_;
    btCollisionAlgorithm* fallback_ = nullptr;  // made the first time it is needed
};

}  // namespace pm::platform::bullet
