#pragma once
// Hands the contact tracker the pairs of solid bodies that touch after a step, one sample
// per contact manifold (its deepest point). The predictive contacts that Bullet makes for
// fast bodies are guesses about the next step and are left out.
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace pm::platform {
class ContactTracker;
}

namespace pm::platform::bullet {

void collectSolidTouches(const btCollisionDispatcher& dispatcher,
                         const btAlignedObjectArray<btPersistentManifold*>& predictive,
                         ContactTracker& tracker,
                         std::vector<const btPersistentManifold*>& scratch);

}  // namespace pm::platform::bullet
