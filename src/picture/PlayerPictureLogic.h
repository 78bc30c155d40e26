#pragma once
// Brings the player's chosen picture into the level: when the level is built it reads the
// choice from the store and hands the hub the textures that take the place of the drawn
// object's picture (the grid) and of the object itself (the photo on the card).
#include "framework/core/Component.h"

namespace GAME::Level {
class LevelFeature;
}

namespace GAME::Picture {

class PlayerPictureLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of InitLevel.
    void ReadChosenPicture();

  private:
    GAME::Level::LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Picture
