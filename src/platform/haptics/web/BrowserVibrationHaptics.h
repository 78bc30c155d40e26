#pragma once
// Haptics through the browser's vibration (navigator.vibrate), which phones' browsers have
// and desktop ones mostly lack; where it is missing a request does nothing. The motor has
// one strength, so each request buzzes for its duration only.
#include "platform/haptics/Haptics.h"

namespace pm::platform {

class BrowserVibrationHaptics final : public Haptics {
  public:
    void play(HapticPattern pattern, const HapticOptions& options = {}) override;
    void playContinuous(const ContinuousHaptic& haptic, std::optional<HapticPattern> fallback,
                        const HapticOptions& options = {}) override;
};

}  // namespace pm::platform
