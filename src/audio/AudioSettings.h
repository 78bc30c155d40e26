#pragma once
// The audio manager's values as one asset. The manager carries its own copies of these
// fields, so nothing reads the asset at run time; it is kept for authoring tools.
#include <vector>

#include "audio/SoundSettings.h"
#include "audio/TrackSettings.h"

namespace GAME::Audio {

struct AudioSettings {
    float trackFadeTime = 0.0f;  // seconds
    std::vector<TrackSettings> tracks;
    std::vector<SoundSettings> sounds;
};

}  // namespace GAME::Audio
