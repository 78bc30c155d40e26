#pragma once
// The ground under the machine and the truck.
#include "common/CollisionCatcher.h"
#include "framework/core/Component.h"
#include "framework/core/Ref.h"

namespace GAME::Level {

class GroundRefs : public pm::framework::Component {
public:
    pm::framework::Ref<GAME::Common::CollisionCatcher> trigger;
};

}  // namespace GAME::Level
