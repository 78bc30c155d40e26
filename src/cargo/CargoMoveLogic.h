#pragma once
// The trucks' journey: brings a truck in once the pasta is out, paints it in the level's
// colour, and when it is full drives it out with its load and brings the next one, or
// completes the level after the last.
#include "framework/core/Component.h"
#include "framework/core/Routine.h"
#include "framework/tween/Tweens.h"

namespace GAME::Level {

class LevelFeature;
class CargoRefs;

class CargoMoveLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of AllPastaSpawned, and the end of a drive-out while trucks are still due.
    void CargoMoveIn();
    void ChangeCargoColor(CargoRefs* currentCargo);
    // Handler of CargoFull.
    void CargoMoveOut();
    pm::framework::Routine CargoMoveOutWithDelay();
    // A short punch of the truck about its x axis; nothing in the game asks for it yet.
    void ShakeCargo();

    pm::framework::TweenHandle currentShake;

  private:
    LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Level
