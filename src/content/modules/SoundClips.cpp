#include "content/modules/SoundClips.h"

#include <future>
#include <mutex>

#include "audio/SoundSynth.h"

namespace GAME::Content::Modules {

namespace {

namespace synth = GAME::Audio::SoundSynth;

// The cues; the music, which takes longest, is made beside them.
SoundClips synthesiseCues() {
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
    return clips;
}

std::shared_future<SoundClips> startSynthesis() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // No threads in this build: made on first use.
    return std::async(std::launch::deferred,
                      [] {
                          SoundClips clips = synthesiseCues();
                          clips.music = synth::backgroundMusic();
                          return clips;
                      })
        .share();
#else
    // Pure computation on threads of their own, while start-up opens the window and builds
    // the scenes.
    return std::async(std::launch::async,
                      [] {
                          auto music = std::async(std::launch::async, synth::backgroundMusic);
                          SoundClips clips = synthesiseCues();
                          clips.music = music.get();
                          return clips;
                      })
        .share();
#endif
}

std::once_flag started;
std::shared_future<SoundClips> clips;

}  // namespace

void prepareSoundClips() {
    std::call_once(started, [] { clips = startSynthesis(); });
}

const SoundClips& soundClips() {
    prepareSoundClips();
    return clips.get();
}

}  // namespace GAME::Content::Modules
