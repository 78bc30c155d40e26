/*
 * Edits one duplicate-free list of states and then raises a single event. The add and remove calls
 * both go through ChangeGameStates with nullopt for the other list.
 */
#include "framework/states/GameStatesFeature.h"

#include <algorithm>

namespace GAME::GameStates {

void GameStatesFeature::ChangeGameStates(const std::optional<States>& statesToAdd,
                                         const std::optional<States>& statesToRemove) {
    if (statesToAdd) {
        for (EnumGameState state : *statesToAdd) {
            // Uniqueness kept here is what lets removal stop at the first match.
            if (std::find(states.begin(), states.end(), state) == states.end())
                states.push_back(state);
        }
    }
    if (statesToRemove) {
        for (EnumGameState state : *statesToRemove) {
            auto it = std::find(states.begin(), states.end(), state);
            if (it != states.end()) states.erase(it);
        }
    }
    // Raised after both passes, so listeners read the final list, not a half-applied change.
    if (!GameStatesChanged.absent()) GameStatesChanged.raise();
}

void GameStatesFeature::AddGameStates(const std::optional<States>& statesToAdd) {
    ChangeGameStates(statesToAdd, std::nullopt);
}

void GameStatesFeature::RemoveGameStates(const std::optional<States>& statesToRemove) {
    ChangeGameStates(std::nullopt, statesToRemove);
}

}  // namespace GAME::GameStates
