#pragma once
// Every clip the game plays, synthesised once and kept for the whole run: the clips are
// immutable and always the same, and making the music alone takes long enough that each
// level reload would stall on it if every play scene made its own. Start-up starts making
// them early, in the background.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace GAME::Content::Modules {

struct SoundClips {
    using Clip = std::shared_ptr<const pm::platform::AudioClip>;

    Clip pastaInCargo;
    Clip pastaSliced;
    Clip pastaPartOnGround;
    Clip confetti;
    Clip progressBar1;
    Clip progressBar2;
    Clip progressBar3;
    Clip engineGo;
    Clip engineStart;
    Clip music;
};

// Starts making the clips in the background, once; later calls do nothing.
void prepareSoundClips();
// Waits for them (starting them if nothing did); safe to call from any scene builder.
const SoundClips& soundClips();

}  // namespace GAME::Content::Modules
