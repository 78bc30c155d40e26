#pragma once
// Haptic feedback for two moments of play: a light selection pulse when a sheet is cut, at
// most one per 0.4 s, and a firm knock when a truck is full. Both follow the hub's vibration
// switch.
#include "framework/core/Component.h"

namespace GAME::Level {
class LevelFeature;
class PastaRefs;
}  // namespace GAME::Level

namespace GAME::Audio {

class VibrationLogic : public pm::framework::Component {
  public:
    // True while the cut pulse is in its lock-out.
    bool vibrating = false;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // A steady 5 s buzz that nothing in the game asks for; once started, the cut pulse stays
    // locked out.
    void StartVibration();

  private:
    void SlicedVibration(GAME::Level::PastaRefs* currentPasta);
    void CargoVibration();
    pm::framework::Routine VibrationDelay();

    GAME::Level::LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Audio
