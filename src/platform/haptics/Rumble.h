#pragma once
// What a game controller's two rumble motors do for each haptic request: the heavy
// low-frequency motor carries the dull part, the light high-frequency one the crisp part.
#include <cstdint>

#include "platform/haptics/Haptics.h"

namespace pm::platform {

struct Rumble {
    std::uint16_t lowFrequency = 0;   // 0 to 65535
    std::uint16_t highFrequency = 0;  // 0 to 65535
    std::uint32_t milliseconds = 0;

    bool silent() const { return milliseconds == 0 || (lowFrequency == 0 && highFrequency == 0); }
    bool operator==(const Rumble&) const = default;
};

// The steady buzz each pattern is played as. Rumble motors take a few tens of milliseconds
// to spin up, so even the lightest tick lasts long enough to be felt.
ContinuousHaptic patternAsContinuous(HapticPattern pattern);

// Intensity and sharpness are clamped to [0, 1]; a negative duration plays nothing.
Rumble rumbleFor(const ContinuousHaptic& haptic);
inline Rumble rumbleFor(HapticPattern pattern) {
    return rumbleFor(patternAsContinuous(pattern));
}

}  // namespace pm::platform
