/*
 * Stores haptic requests as comparable values. The play methods build their entries with the same
 * factories that a test can use for its expected calls, so both sides fill the fields alike.
 */
#include "platform/haptics/RecordingHaptics.h"

#include <algorithm>

namespace pm::platform {

HapticCall HapticCall::of(HapticPattern pattern, HapticOptions options) {
    HapticCall call;
    call.pattern = pattern;
    call.options = options;
    return call;
}

HapticCall HapticCall::ofContinuous(ContinuousHaptic haptic, std::optional<HapticPattern> fallback,
                                    HapticOptions options) {
    // The pattern field stays at its default, because equality compares it for continuous calls
    // too.
    HapticCall call;
    call.kind = Kind::continuous;
    call.continuous = haptic;
    call.fallback = fallback;
    call.options = options;
    return call;
}

void RecordingHaptics::play(HapticPattern pattern, const HapticOptions& options) {
    calls_.push_back(HapticCall::of(pattern, options));
}

void RecordingHaptics::playContinuous(const ContinuousHaptic& haptic,
                                      std::optional<HapticPattern> fallback,
                                      const HapticOptions& options) {
    calls_.push_back(HapticCall::ofContinuous(haptic, fallback, options));
}

std::size_t RecordingHaptics::count(HapticPattern pattern) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const HapticCall& c) {
            // The kind must be checked as well: a continuous call carries the default pattern and
            // would otherwise count as a selection.
            return c.kind == HapticCall::Kind::pattern && c.pattern == pattern;
        }));
}

}  // namespace pm::platform
