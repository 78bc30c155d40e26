#pragma once
// Keeps the cutting hint out of the way while the player cuts, and brings it back 10 s of
// game time after the finger is lifted. Sits on the level hub's object.
#include "framework/core/Component.h"
#include "framework/core/Routine.h"

namespace GAME::Level {
class LevelFeature;
}

namespace GAME::MainScreen {

class MainScreenFeature;

class TutorialLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void TapUp();
    void TapDown();
    void StopDelay();
    pm::framework::Routine ShowTutorialAfterDelay();

    MainScreenFeature* _mainScreenFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    // The hub's handle cannot tell "never started" from "ended", and the first touch after
    // the hint appears must not hide it: only a delay started before makes a touch hide it.
    bool delayEverStarted = false;
};

}  // namespace GAME::MainScreen
