#pragma once
// Brings the player's chosen picture into the level: as the play scene is made it reads the
// choice from the store and hands the hub the textures that take the place of the drawn
// object's picture (the grid) and of the object itself (the photo on the card).
#include "framework/core/Component.h"

namespace GAME::Picture {

class PlayerPictureLogic : public pm::framework::Component {
  public:
    // Before the level is built, so every handler of InitLevel and LevelInitialized finds
    // the textures in place.
    void onCreate() override;
};

}  // namespace GAME::Picture
