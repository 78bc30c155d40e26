/*
 * Raises the level's InitLevel on the scene's first frame and turns scene requests into engine
 * loads by name; a restart is simply a load of the name that is already active.
 */
#include "scenes/GameSceneManagementFeature.h"

#include <string>

#include "characters/CharactersFeature.h"
#include "framework/core/Engine.h"
#include "level/LevelFeature.h"
#include "screens/LevelCompleteViewFeature.h"

namespace GAME::Scenes {

void GameSceneManagementFeature::onCreate() {
    _levelCompleteViewFeature = engine().find<GAME::LevelCompleteView::LevelCompleteViewFeature>();
    _charactersFeature = engine().find<GAME::Characters::CharactersFeature>();
    _levelFeature = engine().find<GAME::Level::LevelFeature>();
}

void GameSceneManagementFeature::onFirstFrame() {
    // A scene without a level, or with InitLevel absent, passes its first frame without raising
    // anything.
    if (auto* level = _levelFeature.get(); level && !level->InitLevel.absent())
        level->InitLevel.raise();
}

void GameSceneManagementFeature::LoadScene(EnumScene scene) {
    engine().loadScene(std::string(SceneName(scene)));
}

void GameSceneManagementFeature::RestartScene() {
    // A copy: the load replaces the name the engine holds.
    const std::string name = engine().activeSceneName();
    engine().loadScene(name);
}

}  // namespace GAME::Scenes
