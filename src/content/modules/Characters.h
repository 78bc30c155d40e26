#pragma once
// The characters module of the play scene: its hub and three Logic components on one object,
// and a small figure to scatter. Nothing in play asks it to spawn, so it stays empty unless
// SpawnCharactersAtStart is raised.
namespace pm::framework {
class Engine;
class SceneObject;
}  // namespace pm::framework

namespace GAME::Content::Modules {

inline constexpr float kCharactersSpawnRadius = 12.0f;
inline constexpr int kCharactersAtStart = 5;

// Returns the object carrying CharactersFeature; the spawned characters go under its child
// "SpawnedCharacters".
pm::framework::SceneObject& buildCharacters(pm::framework::Engine& engine);

}  // namespace GAME::Content::Modules
