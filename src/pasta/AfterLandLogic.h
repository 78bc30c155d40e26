#pragma once
// Freezes the parts that have settled in the truck, so a full truck holds a still heap rather
// than hundreds of jostling bodies, and raises the truck's hidden floor as the heap grows.
#include <vector>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/core/Routine.h"

namespace GAME::Level {

class LevelFeature;
class PastaPartRefs;

class AfterLandLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;

    // Handler of pastaPartInCargo: every fifteenth part of the level lifts the floor.
    void DeactivatePhysics(PastaPartRefs* part);

    // Every 6 scaled seconds: note the parts in the truck, and 2 s later freeze those of them
    // still inside the truck's volume.
    pm::framework::Routine DeactivatePhysicsCycle();

    int inCargoNum = 0;

  private:
    void FreezeNotedParts(const std::vector<pm::framework::Ref<PastaPartRefs>>& currentParts);

    LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Level
