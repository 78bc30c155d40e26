#pragma once
// The analytics hook of level start and end. It also counts the levels started and keeps the
// count in the preference store, where level initialisation reads it back.
#include "framework/core/Component.h"

namespace GAME::Level {
class LevelFeature;
}

namespace GAME::Unsorted {

class AppMetricaLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of LevelStarted.
    void LevelStarted();
    // Handler of LevelEnd.
    void LevelEnd(bool result);

  private:
    GAME::Level::LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Unsorted
