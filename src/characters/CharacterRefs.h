#pragma once
// The record on the root of the character template.
#include "common/ObjectTapCatcher.h"
#include "framework/core/Component.h"
#include "framework/core/Ref.h"

namespace GAME::Characters {

class CharacterRefs : public pm::framework::Component {
  public:
    // On the character's collider: a tap on it removes the character.
    pm::framework::Ref<GAME::Common::ObjectTapCatcher> tapCatcher;
};

}  // namespace GAME::Characters
