#pragma once
// The play screen: sets up the level label and the control hint when a level is ready, hides
// and shows the hint as the level advances, and handles the screen's buttons.
#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/core/Routine.h"
#include "screens/MainScreenRefs.h"

namespace GAME::Level {
class LevelFeature;
}
namespace GAME::Scenes {
class GameSceneManagementFeature;
}

namespace GAME::MainScreen {

class MainScreenFeature : public pm::framework::Component {
  public:
    pm::framework::Ref<MainScreenRefs> mainScreen;
    // This level's hint is the circling hand image rather than a hand panel.
    bool circleHand = false;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void SetLevelNumber();
    void LevelStarted();
    void ShowSecondTutorial();
    void SoundClicked();
    void VibrationClicked();
    void ToggleMusic();
    void RestartButtonPressed();
    // The reset button only asks; the panel's answers delete progress or keep it.
    void AskToResetLevel();
    void KeepProgress();
    void ResetLevel();
    void ShowInterVideo();
    pm::framework::Routine MoveCircle();

    GAME::Scenes::GameSceneManagementFeature* _gameSceneManagementFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::MainScreen
