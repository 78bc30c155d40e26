#pragma once
// One known music track: which it is, what it plays and whether it repeats.
#include <memory>

#include "audio/EnumTrack.h"
#include "platform/audio/AudioClip.h"

namespace GAME::Audio {

struct TrackSettings {
    EnumTrack type = EnumTrack::None;
    std::shared_ptr<const pm::platform::AudioClip> clip;
    bool looping = false;
};

}  // namespace GAME::Audio
