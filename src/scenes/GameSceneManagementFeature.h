#pragma once
// The play scene's controller: starts the level on its first frame and reloads the scene.
#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/scene/EnumScene.h"

namespace GAME::Level {
class LevelFeature;
}
namespace GAME::LevelCompleteView {
class LevelCompleteViewFeature;
}
namespace GAME::Characters {
class CharactersFeature;
}

namespace GAME::Scenes {

class GameSceneManagementFeature : public pm::framework::Component {
  public:
    void onCreate() override;
    // Every component of the scene is created and enabled by now, so the level's handler of
    // InitLevel is in place.
    void onFirstFrame() override;

    // Replaces the current scene by the one named after `scene`.
    void LoadScene(EnumScene scene);
    // Loads the active scene again: every component of it starts afresh, and the level is
    // built from what the preference store holds now.
    void RestartScene();

  private:
    pm::framework::Ref<GAME::LevelCompleteView::LevelCompleteViewFeature> _levelCompleteViewFeature;
    pm::framework::Ref<GAME::Characters::CharactersFeature> _charactersFeature;
    pm::framework::Ref<GAME::Level::LevelFeature> _levelFeature;
};

}  // namespace GAME::Scenes
