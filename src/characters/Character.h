#pragma once
// One living character: its health and the record of its scene object. Characters are
// shared by pointer, so a character is the same one wherever it is passed.
#include <memory>
#include <vector>

#include "framework/core/Ref.h"

namespace GAME::Characters {

class CharacterRefs;

struct Character {
    Character(float health, CharacterRefs* refs) : Health(health), Refs(refs) {}

    float Health;
    pm::framework::Ref<CharacterRefs> Refs;
};

using CharacterList = std::vector<std::shared_ptr<Character>>;

}  // namespace GAME::Characters
