#pragma once
// The play scene's sound cues: SoundsLogic with a template per cue and the engine clips.
// SoundsLogic draws random numbers inside PastaSliced, after the slicing's own draws, so its
// object has to wake after the level hub's: build it after the hub.
namespace pm::framework {
class Engine;
class SceneObject;
}  // namespace pm::framework

namespace GAME::Content::Modules {

// Returns the object carrying SoundsLogic.
pm::framework::SceneObject& buildGameSounds(pm::framework::Engine& engine);

}  // namespace GAME::Content::Modules
