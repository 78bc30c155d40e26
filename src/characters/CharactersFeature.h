#pragma once
// The hub of the characters module: characters scattered on a disc, removed by a tap or by
// the debug key. Nothing in play raises SpawnCharactersAtStart, so no character appears
// unless something asks for them.
#include <memory>

#include "characters/Character.h"
#include "characters/CharacterRefs.h"
#include "framework/core/Component.h"
#include "framework/core/Event.h"
#include "framework/core/Ref.h"
#include "framework/core/Template.h"

namespace GAME::Characters {

class CharactersFeature : public pm::framework::Component {
  public:
    pm::framework::Event<> SpawnCharactersAtStart;
    pm::framework::Event<std::shared_ptr<Character>> CharacterSpawned;
    // The characters whose health is at or below the limit.
    pm::framework::FunctionEvent<CharacterList, float> GetCharactersBelowHealth;

    // --- Set in the scene. ---
    float spawnZoneRadius = 0.0f;
    int charactersCountToSpawnAtStart = 0;
    pm::framework::Template<CharacterRefs> characterPrefab;
    pm::framework::Ref<pm::framework::SceneObject> charactersParent;

    // The living characters, in spawn order.
    CharacterList characters;
};

}  // namespace GAME::Characters
