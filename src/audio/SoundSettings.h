#pragma once
// One known sound effect: which it is, what it plays and whether each play varies its pitch.
#include <memory>

#include "audio/EnumSound.h"
#include "platform/audio/AudioClip.h"

namespace GAME::Audio {

struct SoundSettings {
    EnumSound type = EnumSound::None;
    std::shared_ptr<const pm::platform::AudioClip> clip;
    bool randomizePitch = false;
};

}  // namespace GAME::Audio
