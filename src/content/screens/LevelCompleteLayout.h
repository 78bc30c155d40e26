#pragma once
// The level-complete screen: a dimmed background, the "LEVEL COMPLETE" title on its plate, a
// medal and the next-level button, each on its own animated panel, all hidden until the level
// ends. It lies over every other canvas of the play scene, the shop's included.
namespace pm::framework {
class Engine;
class SceneObject;
}  // namespace pm::framework

namespace GAME::Content {

inline constexpr int kLevelCompleteSortOrder = 3;

// Builds the screen's canvas, drawn over the play screen, with LevelCompleteViewRefs and
// LevelCompleteViewFeature on its root, and returns the root.
pm::framework::SceneObject& buildLevelCompleteScreen(pm::framework::Engine& engine);

}  // namespace GAME::Content
