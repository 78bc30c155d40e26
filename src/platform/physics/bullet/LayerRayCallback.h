#pragma once
// The nearest hit among the bodies on the chosen layers. Bullet's own filter compares the
// ray's group with each body's mask, which knows nothing of ray layers (and leaves bodies
// without collision detection unhittable), so the choice is made here from the body itself.
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RayHit.h"

namespace pm::platform::bullet {

class LayerRayCallback : public btCollisionWorld::ClosestRayResultCallback {
  public:
    LayerRayCallback(const btVector3& from, const btVector3& to, LayerMask layers,
                     TriggerHits triggers);

    bool needsCollision(btBroadphaseProxy* proxy) const override;

  private:
    LayerMask layers_;
    TriggerHits triggers_;
};

}  // namespace pm::platform::bullet
