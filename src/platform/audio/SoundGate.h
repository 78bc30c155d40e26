#pragma once
// When the device the game runs on lets sound start: at once on the desktop (no gate), and
// in a browser only once the page has seen a gesture (browsers refuse sound before one).
#include <functional>

namespace pm::platform {

// Empty when sound may start at once; otherwise true from the moment it may.
std::function<bool()> deviceSoundGate();

}  // namespace pm::platform
