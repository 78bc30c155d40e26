/*
 * Admits a pair only if both proxies' groups and masks agree and bodiesMeet accepts the bodies.
 */
#include "platform/physics/bullet/PairFilter.h"

#include "platform/physics/bullet/BulletBody.h"

namespace pm::platform::bullet {

// Masks must agree both ways, so an empty mask on one side refuses the pair.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
    if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
    return bodiesMeet(*BulletBody::of(proxy0->m_clientObject),
                      *BulletBody::of(proxy1->m_clientObject));
}

}  // namespace pm::platform::bullet
