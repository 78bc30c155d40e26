#pragma once
// The haptics of the device the game runs on: a game controller's rumble on the desktop,
// the browser's vibration in the browser build.
#include <memory>

#include "platform/haptics/Haptics.h"

namespace pm::platform {

std::unique_ptr<Haptics> makeDeviceHaptics();

}  // namespace pm::platform
