#pragma once
// Bullet's dispatcher, except for trigger pairs: those only need to know whether the shapes
// overlap, so they skip Bullet's narrowphase and go straight to the contact tracker. A pair
// whose two bodies are both at rest (asleep or static, and not placed since the last step) is
// not looked at again and keeps its last answer, as Bullet does for the contacts of sleeping
// bodies.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace pm::platform {
class ContactTracker;
}

namespace pm::platform::bullet {

class TouchDispatcher : public btCollisionDispatcher {
  public:
    TouchDispatcher(btCollisionConfiguration* configuration, ContactTracker& tracker);

  private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

    ContactTracker& tracker_;
};

}  // namespace pm::platform::bullet
