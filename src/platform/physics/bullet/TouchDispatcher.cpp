#include "platform/physics/bullet/TouchDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/bullet/BulletBody.h"
#include "platform/physics/bullet/ShapeOverlap.h"

namespace pm::platform::bullet {

TouchDispatcher::TouchDispatcher(btCollisionConfiguration* configuration, ContactTracker& tracker)
    : btCollisionDispatcher(configuration), tracker_(tracker) {
    setNearCallback(&TouchDispatcher::nearCallback);
}

void TouchDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                   const btDispatcherInfo& info) {
    const auto& objectA = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& objectB = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // A trigger is the body without contact response: the flag is on Bullet's object, which
    // is read anyway, where our settings would be one more place to fetch for every pair.
    if (objectA.hasContactResponse() && objectB.hasContactResponse()) {
        // Bullet's own first test, made here without the call: the contacts of two sleeping
        // bodies stand as they are.
        if (!objectA.isActive() && !objectB.isActive()) return;
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    const BulletBody& a = *BulletBody::of(&objectA);
    const BulletBody& b = *BulletBody::of(&objectB);

    ContactTracker& tracker = static_cast<TouchDispatcher&>(dispatcher).tracker_;
    // Neither moved since the pair was last looked at: its answer stands.
    const bool resting = !objectA.isActive() && !objectB.isActive() && !a.placed && !b.placed;
    const bool overlapping =
        resting ? tracker.touching(a.id(), b.id()) : shapesOverlap(objectA, objectB);
    if (!overlapping) return;
    TouchSample sample;
    sample.a = a.id();
    sample.b = b.id();
    sample.userA = a.settings().userValue;
    sample.userB = b.settings().userValue;
    sample.trigger = true;
    sample.distance = 0.0f;  // overlapping; the depth is not measured
    tracker.addSample(sample);
}

}  // namespace pm::platform::bullet
