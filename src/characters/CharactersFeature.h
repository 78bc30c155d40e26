#pragma once
// The characters module's hub; its spawning and tapping arrive with the module itself.
#include "framework/core/Component.h"

namespace GAME::Characters {

class CharactersFeature : public pm::framework::Component {};

}  // namespace GAME::Characters
