#pragma once
// Counts the pasta that lands in the trucks, decides when a truck is full, and animates the
// progress bar as trucks fill. Sits on the main screen's object.
#include "framework/core/Component.h"

namespace GAME::Level {
class LevelFeature;
class PastaPartRefs;
}  // namespace GAME::Level

namespace GAME::MainScreen {

class MainScreenFeature;

class ProgressBarLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void InitSlider();
    void UpdateProgressBar(GAME::Level::PastaPartRefs* currentPart);
    // step is the number of the truck that has just come into play.
    void AnimateProgressBar(int step);

    MainScreenFeature* _mainScreenFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::MainScreen
