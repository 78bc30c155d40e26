#pragma once
// The level-complete screen: announces the won level, lets the confetti fly, closes the
// cutting input after a pause and offers the next-level button.
#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/core/Routine.h"
#include "screens/LevelCompleteViewRefs.h"

namespace GAME::Level {
class LevelFeature;
}
namespace GAME::Scenes {
class GameSceneManagementFeature;
}
namespace GAME::MainScreen {
class MainScreenFeature;
}

namespace GAME::LevelCompleteView {

class LevelCompleteViewFeature : public pm::framework::Component {
  public:
    pm::framework::Ref<LevelCompleteViewRefs> levelComplete;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void StartCompleteScreenLogic();
    pm::framework::Routine ShowCompleteScreenAfterDelay();
    void NextLevelClicked();

    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::Scenes::GameSceneManagementFeature* _gameSceneManagementFeature = nullptr;
    GAME::MainScreen::MainScreenFeature* _mainScreenFeature = nullptr;
};

}  // namespace GAME::LevelCompleteView
