#pragma once
// The level's music: a looping source on an object tagged "Music", playing from creation.
// The level hub's music toggle works on it once it is the hub's currentMusic.
namespace pm::framework {
class AudioSource;
class Engine;
}  // namespace pm::framework

namespace GAME::Content::Modules {

pm::framework::AudioSource& buildMusic(pm::framework::Engine& engine);

}  // namespace GAME::Content::Modules
