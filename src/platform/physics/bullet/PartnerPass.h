#pragma once
// One pass over every tracked pair on behalf of all bodies whose partners need attention:
// bodies that jumped, left the world or lost pairs wake the bodies paired with them (which
// Bullet would leave asleep, resting on nothing), and pairs the filter now refuses end.
// Scanning the pairs costs the same for one body as for hundreds, so changes made between
// two steps are gathered and settled in one pass.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace pm::platform::bullet {

// What the pass must do for a body's partners, from least to most.
enum class PartnerUpdate { nothing, wake, endRefused, endAll };

class PartnerPass : public btOverlapCallback {
  public:
    explicit PartnerPass(const btOverlapFilterCallback& filter) : filter_(filter) {}

    bool processOverlap(btBroadphasePair& pair) override;

  private:
    const btOverlapFilterCallback& filter_;
};

}  // namespace pm::platform::bullet
