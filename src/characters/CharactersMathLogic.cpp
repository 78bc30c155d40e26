/*
 * Answers the hub's health query by filtering its list of living characters.
 */
#include "characters/CharactersMathLogic.h"

#include "characters/CharactersFeature.h"

namespace GAME::Characters {

void CharactersMathLogic::onCreate() {
    _feature = getComponent<CharactersFeature>();
}

void CharactersMathLogic::onEnable() {
    _feature->GetCharactersBelowHealth.add<&CharactersMathLogic::GetCharactersBelowHealth>(this);
}

void CharactersMathLogic::onDisable() {
    _feature->GetCharactersBelowHealth.remove<&CharactersMathLogic::GetCharactersBelowHealth>(this);
}

// The result is a separate list sharing the same characters, so a caller can remove them from the
// hub while walking it. A limit of 100 includes a character at exactly 100.
CharacterList CharactersMathLogic::GetCharactersBelowHealth(float healthLimit) {
    CharacterList found;
    for (const auto& character : _feature->characters)
        if (character->Health <= healthLimit) found.push_back(character);
    return found;
}

}  // namespace GAME::Characters
