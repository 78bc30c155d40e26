#pragma once
// The play screen: level label, progress bar, hints and buttons.
#include "framework/core/Component.h"

namespace GAME::MainScreen {

class MainScreenFeature : public pm::framework::Component {};

}  // namespace GAME::MainScreen
