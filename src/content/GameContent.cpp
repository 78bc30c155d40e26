#include "content/GameContent.h"

#include <cstdlib>

#include "framework/core/Engine.h"
#include "content/PreloadScene.h"
#include "content/GameScene.h"

namespace GAME::Content {

std::filesystem::path assetsDirectory() {
    if (const char* env = std::getenv("PASTAMILL_ASSETS"); env && *env) return env;
    return PM_ASSETS_DIR;
}

void registerScenes(pm::framework::Engine& engine, const std::filesystem::path& assets) {
    engine.registerScene("Preload", [](pm::framework::Engine& e) { buildPreloadScene(e); });
    auto game = std::make_shared<GameScene>(assets);
    engine.registerScene("Game", [game](pm::framework::Engine& e) { game->build(e); });
}

}  // namespace GAME::Content
