#pragma once
// Pushes every sheet of the grid out of the machine, towards the player, until it reaches its
// front position, and turns the machine's handle while pasta is coming out.
#include "framework/core/Component.h"

namespace GAME::Level {

class LevelFeature;

class PastaMoveLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void everyFrame() override;

    // Handler of AllPastaSpawned: the sheets start moving and keep moving for the level.
    void MovePasta();

    bool allowMovePasta = false;

  private:
    LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Level
