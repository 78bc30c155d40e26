#include "content/modules/SoundClips.h"

#include "audio/SoundSynth.h"

namespace GAME::Content::Modules {

namespace {

SoundClips synthesise() {
    namespace synth = GAME::Audio::SoundSynth;
    SoundClips clips;
    clips.pastaInCargo = synth::pastaInCargoPlop();
    clips.pastaSliced = synth::pastaSlicedCut();
    clips.pastaPartOnGround = synth::pastaPartOnGroundThud();
    clips.confetti = synth::confettiFanfare();
    clips.progressBar1 = synth::progressBarChime(1);
    clips.progressBar2 = synth::progressBarChime(2);
    clips.progressBar3 = synth::progressBarChime(3);
    clips.engineGo = synth::engineGo();
    clips.engineStart = synth::engineStart();
    clips.music = synth::backgroundMusic();
    return clips;
}

}  // namespace

const SoundClips& soundClips() {
    static const SoundClips clips = synthesise();
    return clips;
}

}  // namespace GAME::Content::Modules
