/*
 * Narrows Bullet's closest-hit ray test to enabled bodies on the chosen layers, leaving out
 * triggers if asked to.
 */
#include "platform/physics/bullet/LayerRayCallback.h"

#include "platform/physics/bullet/BulletBody.h"

namespace pm::platform::bullet {

LayerRayCallback::LayerRayCallback(const btVector3& from, const btVector3& to, LayerMask layers,
                                   TriggerHits triggers)
    : ClosestRayResultCallback(from, to), layers_(layers), triggers_(triggers) {}

bool LayerRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    // The user pointer is followed unchecked, so each object the ray can reach must carry a
    // BulletBody.
    const BulletBody& body = *BulletBody::of(proxy->m_clientObject);
    if (!body.settings().enabled) return false;  // parked in the broadphase, out of play
    if ((layers_ & layerBit(body.settings().layer)) == 0) return false;
    return !(body.settings().trigger && triggers_ == TriggerHits::ignore);
}

}  // namespace pm::platform::bullet
