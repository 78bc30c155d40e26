#pragma once
// Keeps its scene object (with everything on it and below it) alive across scene loads.
#include "framework/core/Component.h"

namespace GAME::Scenes {

class DontDestroy : public pm::framework::Component {
  public:
    void onCreate() override;
};

}  // namespace GAME::Scenes
