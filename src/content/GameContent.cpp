/*
 * Finds the assets folder, starts the sounds and hands the engine a builder for each scene.
 */
#include "content/GameContent.h"

#include <cstdlib>
#include <memory>

#include "content/GameScene.h"
#include "content/PreloadScene.h"
#include "content/modules/SoundClips.h"
#include "framework/core/Engine.h"

namespace GAME::Content {

std::filesystem::path assetsDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("PASTAMILL_ASSETS"); env && *env) return env;
    return PM_ASSETS_DIR;
}

void prepareContent() {
    Modules::prepareSoundClips();
}

void registerScenes(pm::framework::Engine& engine, const std::filesystem::path& assets) {
    // Made before either scene is registered, so a broken asset stops start-up here.
    auto game = std::make_shared<GameScene>(assets);
    engine.registerScene("Preload", [](pm::framework::Engine& e) { buildPreloadScene(e); });
    // The lambda's copy of the pointer keeps the scene alive after this function returns, so a
    // reload builds from assets already read.
    engine.registerScene("Game", [game](pm::framework::Engine& e) { game->build(e); });
}

}  // namespace GAME::Content
