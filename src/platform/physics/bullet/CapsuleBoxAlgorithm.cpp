#include "platform/physics/bullet/CapsuleBoxAlgorithm.h"

#include "platform/physics/bullet/SegmentBox.h"

#include <algorithm>
#include <new>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace pm::platform::bullet {

namespace {

// Bullet's dispatcher keeps algorithms in a pool sized for its own largest ones.
static_assert(sizeof(CapsuleBoxAlgorithm) <= sizeof(btConvexConvexAlgorithm));

constexpr btScalar kTiny = 1e-7f;
// A core closer to the box than this counts as reaching it.
constexpr btScalar kTouching2 = 1e-8f;

}  // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool swapped,
                                         btCollisionAlgorithmCreateFunc& fallback)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      swapped_(swapped),
      fallbackFunc_(fallback) {
    const btCollisionObjectWrapper* capsule = swapped ? body1 : body0;
    const btCollisionObjectWrapper* box = swapped ? body0 : body1;
    // The manifold holds the capsule as body A and the box as body B.
    manifold_ =
        m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (fallback_) {
        fallback_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(fallback_);
    }
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
    const btCollisionObjectWrapper* capsuleWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
    const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto& box = *static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    result->setPersistentManifold(manifold_);

    const btTransform& boxPose = boxWrap->getWorldTransform();
    const CoreSegment core = capsuleCoreInBox(capsule, capsuleWrap->getWorldTransform(), boxPose);
    const btVector3& start = core.start;
    const btVector3& along = core.along;
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btScalar radius = capsule.getRadius();

    btScalar nearest2 = 0;
    const btScalar nearestT = nearestOnSegment(start, along, half, nearest2);
    if (nearest2 <= kTouching2) {
        // The core reaches into the box: Bullet measures how deep, given the pair in the
        // manifold's order (capsule first), the order the result takes points and normals in.
        if (!fallback_) {
            btCollisionAlgorithmConstructionInfo shared(m_dispatcher, 0);
            shared.m_manifold = manifold_;
            fallback_ = fallbackFunc_.CreateCollisionAlgorithm(shared, capsuleWrap, boxWrap);
        }
        fallback_->processCollision(capsuleWrap, boxWrap, info, result);
        result->refreshContactPoints();
        return;
    }

    // The nearest point of the core, and each end of it that lies about as near: a part lying
    // along a face rests on both ends at once.
    auto touch = [&](btScalar t) {
        const btVector3 onCore = start + along * t;
        btVector3 onBox = onCore;
        for (int i = 0; i < 3; ++i) onBox[i] = std::clamp(onBox[i], -half[i], half[i]);
        const btVector3 gap = onCore - onBox;
        const btScalar distance = gap.length();
        if (distance <= kTiny) return;
        const btScalar depth = distance - radius;
        if (depth > manifold_->getContactBreakingThreshold()) return;
        const btVector3 normal = boxPose.getBasis() * (gap / distance);
        result->addContactPoint(normal, boxPose * onBox, depth);
    };
    touch(nearestT);
    if (along.length2() > kTiny) {
        if (nearestT > btScalar(0.05)) touch(0);
        if (nearestT < btScalar(0.95)) touch(1);
    }
    result->refreshContactPoints();
}

CapsuleBoxAlgorithm::CreateFunc::CreateFunc(btCollisionAlgorithmCreateFunc& fallbackFunc,
                                            bool swapped)
    : fallback(fallbackFunc) {
    m_swapped = swapped;
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info, body0, body1, m_swapped, fallback);
}

}  // namespace pm::platform::bullet
