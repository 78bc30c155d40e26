#pragma once
// For machines with nothing to vibrate, and for runs that want no feedback.
#include "platform/haptics/Haptics.h"

namespace pm::platform {

class NullHaptics final : public Haptics {
  public:
    void play(HapticPattern, const HapticOptions& = {}) override {}
    void playContinuous(const ContinuousHaptic&, std::optional<HapticPattern>,
                        const HapticOptions& = {}) override {}
};

}  // namespace pm::platform
