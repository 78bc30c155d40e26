/*
 * Creates the play scene's looping background music as one tagged object. The source starts by
 * itself on waking and is returned so that the caller can go on adjusting it.
 */
#include "content/modules/Music.h"

#include "content/modules/SoundClips.h"
#include "content/modules/SoundLevels.h"
#include "framework/audio/AudioSource.h"
#include "framework/core/Engine.h"
#include "level/Tags.h"

namespace GAME::Content::Modules {

namespace fw = pm::framework;

fw::AudioSource& buildMusic(fw::Engine& engine) {
    fw::Engine::ConstructionScope scope(engine);
    fw::SceneObject& object = engine.createObject("Music");
    object.setTag(GAME::Level::Tags::Music);
    auto& source = object.addComponent<fw::AudioSource>();
    source.clip = soundClips().music;
    source.loop = true;
    source.setVolume(kMusicVolume);
    source.playOnAwake = true;
    return source;
}

}  // namespace GAME::Content::Modules
