#pragma once
// The play screen: level label and progress bar at the top, the switches under them, the
// small buttons in the corners, the hints in the lower third, and the touch area for cutting
// over the whole screen beneath the buttons.
namespace pm::framework {
class Engine;
class SceneObject;
}  // namespace pm::framework

namespace GAME::Content {

// Builds the screen's canvas with MainScreenRefs, MainScreenFeature and ProgressBarLogic on
// its root, in that order, and returns the root.
pm::framework::SceneObject& buildMainScreen(pm::framework::Engine& engine);

}  // namespace GAME::Content
