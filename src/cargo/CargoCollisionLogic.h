#pragma once
// Watches the two zones of the truck in play and speaks of them in the hub's terms: a free
// part entering the load space lies in the truck and is announced, one leaving it is free
// again, and one touching the floor has landed.
#include "framework/core/Component.h"
#include "framework/physics/Collider.h"

namespace GAME::Level {

class LevelFeature;
class CargoRefs;

class CargoCollisionLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of CargoSpawned: starts watching the new truck's zones.
    void InitCargoCollision(CargoRefs* cargo);
    // Handler of CargoWillDestroySoon: the leaving truck no longer counts anything.
    void DeInitCargoCollision(CargoRefs* cargo);

    void CargoInEntered(pm::framework::Collider* other);
    void CargoInExited(pm::framework::Collider* other);
    void CargoFloorCollided(pm::framework::Collider* other);

  private:
    LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Level
