/*
 * Handles one overlapping pair at a time: it wakes the partner of a body with an update owed, then
 * tells Bullet whether to drop the pair, a true return removing it from the cache.
 */
#include "platform/physics/bullet/PartnerPass.h"

#include <algorithm>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/bullet/BulletBody.h"

namespace pm::platform::bullet {

bool PartnerPass::processOverlap(btBroadphasePair& pair) {
    BulletBody& a = *BulletBody::of(pair.m_pProxy0->m_clientObject);
    BulletBody& b = *BulletBody::of(pair.m_pProxy1->m_clientObject);
    // Relies on the enum's order: wake beside endAll ends the pair.
    const PartnerUpdate update = std::max(a.partnerUpdate, b.partnerUpdate);
    if (update == PartnerUpdate::nothing) return false;
    // Unforced, activate() leaves static and kinematic partners as they are.
    if (a.partnerUpdate != PartnerUpdate::nothing) b.rigid().activate();
    if (b.partnerUpdate != PartnerUpdate::nothing) a.rigid().activate();
    switch (update) {
        case PartnerUpdate::nothing:
        case PartnerUpdate::wake:
            return false;
        case PartnerUpdate::endRefused:
            return !filter_.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
        case PartnerUpdate::endAll:
            return true;
    }
    return false;
}

}  // namespace pm::platform::bullet
