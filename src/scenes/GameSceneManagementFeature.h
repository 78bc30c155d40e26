#pragma once
// The play scene's controller: starts the level on its first frame and reloads the scene.
#include "framework/core/Component.h"

namespace GAME::Scenes {

class GameSceneManagementFeature : public pm::framework::Component {
public:
    void RestartScene();
};

}  // namespace GAME::Scenes
