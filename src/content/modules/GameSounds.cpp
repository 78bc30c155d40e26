/*
 * Fills SoundsLogic with its engine clips and a template for each cue. A template adds an audio
 * source with its clip and volume, and its Start value decides whether the source plays on its own
 * or waits for SoundsLogic. The four pasta cues wait; confetti and the progress bar sounds start
 * themselves.
 */
#include "content/modules/GameSounds.h"

#include <string>
#include <utility>

#include "audio/SoundsLogic.h"
#include "content/modules/SoundClips.h"
#include "content/modules/SoundLevels.h"
#include "framework/audio/AudioSource.h"
#include "framework/core/Engine.h"

namespace GAME::Content::Modules {

namespace fw = pm::framework;
using GAME::Audio::SoundsLogic;

namespace {

// SoundsLogic starts the varied cues itself, at their pitch; the fixed ones have to start on
// their own when cloned.
enum class Start { byLogic, onCreation };

SoundsLogic::Cue cue(std::string name, SoundsLogic::Clip clip, Start start, float volume) {
    // The lambda owns the clip and holds start and volume by value, since it runs after this call
    // has returned. Each run copies the clip into the new source, so the template can be used
    // again.
    return {std::move(name), [clip = std::move(clip), start, volume](fw::SceneObject& root) {
                auto& source = root.addComponent<fw::AudioSource>();
                source.clip = clip;
                source.setVolume(volume);
                // Set either way, so a cue does not depend on the source's default. A byLogic cue
                // stays silent until it is told to play.
                source.playOnAwake = start == Start::onCreation;
            }};
}

}  // namespace

fw::SceneObject& buildGameSounds(fw::Engine& engine) {
    fw::Engine::ConstructionScope scope(engine);
    fw::SceneObject& object = engine.createObject("Sounds");
    auto& sounds = object.addComponent<SoundsLogic>();
    const SoundClips& clips = soundClips();
    // The same clip serves both engine fields.
    sounds.engine = clips.engineGo;
    sounds.engineGo = clips.engineGo;
    sounds.engineStart = clips.engineStart;
    const CueVolumes& v = kCueVolumes;
    sounds.pastaInCargoSound =
        cue("PastaInCargoSound", clips.pastaInCargo, Start::byLogic, v.pastaInCargo);
    sounds.pastaSlicedSound =
        cue("PastaSlicedSound", clips.pastaSliced, Start::byLogic, v.pastaSliced);
    sounds.pastaPartOnGroundSound =
        cue("PastaPartOnGroundSound", clips.pastaPartOnGround, Start::byLogic, v.pastaPartOnGround);
    // Shares its clip and volume with PastaSlicedSound, so a change to either is heard in both
    // cues.
    sounds.pastaStartedSliceSound =
        cue("PastaStartedSliceSound", clips.pastaSliced, Start::byLogic, v.pastaSliced);
    sounds.confettiSound = cue("ConfettiSound", clips.confetti, Start::onCreation, v.confetti);
    sounds.prBarSoundObject1 =
        cue("ProgressBarSound1", clips.progressBar1, Start::onCreation, v.progressBar);
    sounds.prBarSoundObject2 =
        cue("ProgressBarSound2", clips.progressBar2, Start::onCreation, v.progressBar);
    sounds.prBarSoundObject3 =
        cue("ProgressBarSound3", clips.progressBar3, Start::onCreation, v.progressBar);
    return object;
}

}  // namespace GAME::Content::Modules
