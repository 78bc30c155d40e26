#pragma once
// Where the start-up of an ad mediation service belongs. The game has none, so it does
// nothing; it marks the object the service would hang on.
#include "framework/core/Component.h"

namespace GAME::Unsorted {

class InitMaxSDK : public pm::framework::Component {};

}  // namespace GAME::Unsorted
