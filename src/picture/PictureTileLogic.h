#pragma once
// One tile of the picture panel's row of recent pictures: a press shows that picture.
#include "framework/core/Component.h"

namespace GAME::Picture {

class PicturePanelFeature;

class PictureTileLogic : public pm::framework::Component {
  public:
    int index = 0;  // among the recent pictures, the newest first
    PicturePanelFeature* panel = nullptr;

    void onEnable() override;
    void onDisable() override;
    void Clicked();
};

}  // namespace GAME::Picture
