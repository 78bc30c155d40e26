#pragma once
// The haptic feedback of cuts and full trucks. It pulses through the engine's Haptics service
// and stays silent where there is none.
namespace pm::framework {
class Engine;
class SceneObject;
}  // namespace pm::framework

namespace GAME::Content::Modules {

// Returns the object carrying VibrationLogic.
pm::framework::SceneObject& buildVibration(pm::framework::Engine& engine);

}  // namespace GAME::Content::Modules
