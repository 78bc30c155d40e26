#include "content/GameScene.h"

#include "framework/core/Engine.h"
#include "scenes/GameSceneManagementFeature.h"

namespace GAME::Content {

GameScene::GameScene(std::filesystem::path assets) : assets_(std::move(assets)) {}

void GameScene::build(pm::framework::Engine& engine) {
    auto& controller = engine.createObject("GameSceneManagement");
    controller.addComponent<GAME::Scenes::GameSceneManagementFeature>();
}

}  // namespace GAME::Content
