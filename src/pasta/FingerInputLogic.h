#pragma once
// Lets a finger held on a sheet cut it, as the knife does. The game plays with the knife only,
// so the switch stays off and the component does nothing.
#include "framework/core/Component.h"

namespace GAME::Level {

class LevelFeature;

class FingerInputLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void everyPhysicsStep() override;

    bool allowFingerInput = false;

  private:
    LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Level
