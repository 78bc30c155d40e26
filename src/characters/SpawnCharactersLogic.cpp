/*
 * Creates characters under the hub's parent object, places each on a flat disc around the origin
 * and records it in the hub's list. The announcement comes last, so its handlers, such as the one
 * that hooks up taps, receive a character that is complete and placed.
 */
#include "characters/SpawnCharactersLogic.h"

#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "characters/CharactersFeature.h"
#include "framework/core/Engine.h"

namespace GAME::Characters {

void SpawnCharactersLogic::onCreate() {
    _feature = getComponent<CharactersFeature>();
}

void SpawnCharactersLogic::onEnable() {
    _feature->SpawnCharactersAtStart.add<&SpawnCharactersLogic::SpawnCharactersAtStart>(this);
}

void SpawnCharactersLogic::onDisable() {
    _feature->SpawnCharactersAtStart.remove<&SpawnCharactersLogic::SpawnCharactersAtStart>(this);
}

void SpawnCharactersLogic::SpawnCharactersAtStart() {
    for (int i = 0; i < _feature->charactersCountToSpawnAtStart; ++i) SpawnCharacter();
}

void SpawnCharactersLogic::SpawnCharacter() {
    CharactersFeature& feature = *_feature;
    pm::framework::CloneOptions options;
    options.parent = feature.charactersParent.get();
    CharacterRefs* refs = feature.characterPrefab.clone(engine(), options);
    auto& random = engine().random();
    // Whole degrees and a uniform radius, so characters gather towards the centre.
    const int angle = random.rangeInt(0, 360);
    const float radius = random.rangeFloat(0.0f, feature.spawnZoneRadius);
    const float a = glm::radians(static_cast<float>(angle));
    // The angle is measured from the z axis towards x: 0 degrees points along z and 90 along x, so
    // 90 degrees with radius 2 gives (2, 0, 0).
    const glm::vec3 direction{std::sin(a), 0.0f, std::cos(a)};
    refs->transform().setPosition(direction * radius);

    auto character = std::make_shared<Character>(100.0f, refs);
    // Listed before it is announced, so a handler that queries or removes the character finds it
    // there.
    feature.characters.push_back(character);
    if (!feature.CharacterSpawned.absent()) feature.CharacterSpawned.raise(character);
}

}  // namespace GAME::Characters
