#pragma once
// The heaviest physics scene the game makes: a full level's 675 pasta parts heaped in and
// around an open truck, among the five trigger zones of a level (the truck's load space and
// floor, the ground, the destroy zone and the knife's blade).
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace pm::platform::bench {

class TruckPile {
  public:
    static constexpr int kParts = 675;
    static constexpr float kStep = 0.02f;

    // Drops the parts and lets them settle for `settleSteps` steps.
    explicit TruckPile(int settleSteps);

    PhysicsWorld& world() { return world_; }
    const std::vector<BodyId>& parts() const { return parts_; }
    // The parts from the lowest to the highest.
    std::vector<BodyId> partsByHeight() const;
    // What the settling of parts in the truck does to each of them.
    void freeze(BodyId part);
    void unfreeze(BodyId part);
    // Keeps every dynamic part awake, so that a step pays for all of them.
    void wakeAll();

  private:
    PhysicsWorld world_;
    std::vector<BodyId> parts_;
};

}  // namespace pm::platform::bench
