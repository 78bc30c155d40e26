#include "platform/physics/bullet/SweepBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace pm::platform::bullet {

namespace {

// Wider than the sweep's rounding of bounds, so no pair it made can be missed.
constexpr btScalar kSlack = 1e-3f;
// Of a body's half size.
constexpr btScalar kPrediction = 0.5f;

class Collector : public btBroadphaseAabbCallback {
  public:
    Collector(const btCollisionObject& self, std::vector<btCollisionObject*>& out)
        : self_(self), out_(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object != &self_) out_.push_back(object);
        return true;
    }

  private:
    const btCollisionObject& self_;
    std::vector<btCollisionObject*>& out_;
};

}  // namespace

SweepBroadphase::SweepBroadphase(const btVector3& worldMin, const btVector3& worldMax,
                                 unsigned int capacity)
    : bt32BitAxisSweep3(worldMin, worldMax, capacity), capacity_(capacity) {
    // The tree kept for rays gives each moving body room ahead in the way it moves, so that a
    // body moving a little each step is not refiled in the tree every step.
    m_raycastAccelerator->m_prediction = kPrediction;
}

void SweepBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                              const btVector3& aabbMax, btDispatcher* dispatcher) {
    // The ray tree and the sweep are kept apart, so either may be brought up to date first.
    setAabbUnswept(proxy, aabbMin, aabbMax, dispatcher);
    catchUp(proxy, dispatcher);
}

void SweepBroadphase::setAabbUnswept(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                     const btVector3& aabbMax, btDispatcher* dispatcher) {
    Handle* handle = static_cast<Handle*>(proxy);
    handle->m_aabbMin = aabbMin;
    handle->m_aabbMax = aabbMax;
    auto* rayProxy = static_cast<btDbvtProxy*>(handle->m_dbvtProxy);
    // The tree's own test: bounds inside the leaf's volume leave the tree as it is.
    if (rayProxy->stage != btDbvtBroadphase::STAGECOUNT &&
        rayProxy->leaf->volume.Contain(btDbvtVolume::FromMM(aabbMin, aabbMax))) {
        rayProxy->m_aabbMin = aabbMin;
        rayProxy->m_aabbMax = aabbMax;
        return;
    }
    m_raycastAccelerator->setAabb(rayProxy, aabbMin, aabbMax, dispatcher);
}

void SweepBroadphase::catchUp(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Handle* handle = static_cast<Handle*>(proxy);
    // Ends already in place are left as they are.
    updateHandle(static_cast<unsigned int>(handle->m_uniqueId), handle->m_aabbMin,
                 handle->m_aabbMax, dispatcher);
}

void SweepBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    m_raycastAccelerator->getBroadphaseAabb(aabbMin, aabbMax);
}

void SweepBroadphase::collectNeighbours(const btCollisionObject& body,
                                        std::vector<btCollisionObject*>& out) {
    out.clear();
    const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    if (!proxy) return;
    const btVector3 slack(kSlack, kSlack, kSlack);
    Collector collector(body, out);
    m_raycastAccelerator->aabbTest(proxy->m_aabbMin - slack, proxy->m_aabbMax + slack, collector);
}

btBroadphaseProxy* SweepBroadphase::takeRayProxy(btBroadphaseProxy* proxy) {
    Handle* handle = static_cast<Handle*>(proxy);
    btBroadphaseProxy* rayProxy = handle->m_dbvtProxy;
    handle->m_dbvtProxy = nullptr;
    return rayProxy;
}

void SweepBroadphase::freeRayProxy(btBroadphaseProxy* rayProxy) {
    // As the tree's own destroyProxy frees it, after taking it out of the tree.
    if (rayProxy) btAlignedFree(static_cast<btDbvtProxy*>(rayProxy));
}

}  // namespace pm::platform::bullet
