#pragma once
// The game's scenes. A scene is loaded by the name of its value, so the names below are the
// names the scenes are registered under.
#include <string_view>

namespace GAME::Scenes {

enum class EnumScene : int { None = 0, Preload = 1, Game = 2 };

// "None", "Preload" or "Game".
constexpr std::string_view SceneName(EnumScene scene) {
    switch (scene) {
        case EnumScene::Preload:
            return "Preload";
        case EnumScene::Game:
            return "Game";
        case EnumScene::None:
            break;
    }
    return "None";
}

}  // namespace GAME::Scenes
