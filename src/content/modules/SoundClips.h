#pragma once
// Every clip the game plays, synthesised on first use and kept for the whole run: the clips
// are immutable and always the same, and making the music alone takes long enough that each
// level reload would stall on it if every play scene made its own.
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

// Made on the first call; safe to call from any scene builder.
const SoundClips& soundClips();

}  // namespace GAME::Content::Modules
