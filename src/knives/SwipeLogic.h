#pragma once
// Turns the player's finger on the control image into knife input: a press hands the controls
// to the player once everything is thrown, and each drag step becomes one KnivesFeature.Swiped
// with a direction word and the step divided by the screen width.
#include <glm/glm.hpp>

#include "framework/core/Component.h"
#include "framework/ui/PointerEventData.h"

namespace GAME::Level {
class LevelFeature;
}
namespace GAME::MainScreen {
class MainScreenFeature;
}
namespace GAME::Common {
class SpriteTapCatcher;
}

namespace GAME::Knives {

class KnivesFeature;

class SwipeLogic : public pm::framework::Component {
  public:
    // The raw delta of the drag step being handled, screen pixels; kept even while the
    // controls are off.
    glm::vec2 deltaPosition{0.0f};

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handlers of the control image's catcher.
    void TapDown();
    void Dragged(const pm::framework::PointerEventData& data);
    void BeginDrag(const pm::framework::PointerEventData& data);
    void EndDrag(const pm::framework::PointerEventData& data);

  private:
    // The control image's catcher; absent once the screen has been torn down.
    GAME::Common::SpriteTapCatcher* controlImage() const;
    float screenWidth() const;

    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::MainScreen::MainScreenFeature* _mainScreenFeature = nullptr;
    KnivesFeature* _knivesFeature = nullptr;
};

}  // namespace GAME::Knives
