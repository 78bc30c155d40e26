#pragma once
// Scatters characters at random points of the spawn disc.
#include "framework/core/Component.h"

namespace GAME::Characters {

class CharactersFeature;

class SpawnCharactersLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of SpawnCharactersAtStart: spawns the starting number of characters.
    void SpawnCharactersAtStart();
    // One character at a random point of the disc, announced by CharacterSpawned.
    void SpawnCharacter();

  private:
    CharactersFeature* _feature = nullptr;
};

}  // namespace GAME::Characters
