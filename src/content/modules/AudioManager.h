#pragma once
// The audio manager on the start-up scene's kept services object: two track sources, so a
// track change can start the next track while the last one fades, three sound sources, the
// known track and sound, and the volumes in percent.
namespace pm::framework {
class Engine;
class SceneObject;
}  // namespace pm::framework

namespace GAME::Content::Modules {

inline constexpr float kTrackVolumePercent = 60.0f;
inline constexpr float kSoundsVolumePercent = 100.0f;

// Configures the object's AudioFeature, adding one if it has none, adds AudioDebugLogic
// beside it and makes the pools' sources as children, so they are kept with the object.
// Call it once per object: each call makes a fresh set of sources.
void addAudioManager(pm::framework::Engine& engine, pm::framework::SceneObject& services);

}  // namespace GAME::Content::Modules
