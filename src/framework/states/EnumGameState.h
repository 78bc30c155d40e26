#pragma once
// The states a game may be in. Nothing in play changes them; the set is part of the framework.

namespace GAME::GameStates {

enum class EnumGameState : int {
    None = 0,
    Lobby = 1,
    Running = 2,
    Paused = 3,
    LevelComplete = 4,
    LevelFailed = 5
};

}  // namespace GAME::GameStates
