#pragma once
// Decides which pairs of bodies Bullet tracks at all. Layers and collision detection are
// carried by each proxy's group (its layer bit) and mask (the layers it meets, none when
// detection is off); on top of that come the rules of bodiesMeet. Pairs that fail never
// reach the narrowphase, which is what keeps frozen bodies cheap inside trigger zones.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace pm::platform::bullet {

class PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

}  // namespace pm::platform::bullet
