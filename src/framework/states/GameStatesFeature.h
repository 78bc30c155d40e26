#pragma once
// The set of states the game is in. Each state is held at most once, and every change is
// announced, also one that changed nothing.
#include <optional>
#include <vector>

#include "framework/core/Component.h"
#include "framework/core/Event.h"
#include "framework/states/EnumGameState.h"

namespace GAME::GameStates {

class GameStatesFeature : public pm::framework::Component {
  public:
    using States = std::vector<EnumGameState>;

    pm::framework::Event<> GameStatesChanged;
    // In the order the states were added.
    States states;

    // Adds first, then removes, so a state that is in both lists ends up absent. Either list
    // may be absent.
    void ChangeGameStates(const std::optional<States>& statesToAdd,
                          const std::optional<States>& statesToRemove);
    void AddGameStates(const std::optional<States>& statesToAdd);
    void RemoveGameStates(const std::optional<States>& statesToRemove);
};

}  // namespace GAME::GameStates
