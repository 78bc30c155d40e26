/*
 * Finds the AudioFeature once, at creation, and keeps the pointer.
 */
#include "audio/AudioDebugLogic.h"

#include "audio/AudioFeature.h"

namespace GAME::Audio {

void AudioDebugLogic::onCreate() {
    _feature = getComponent<AudioFeature>();
}

}  // namespace GAME::Audio
