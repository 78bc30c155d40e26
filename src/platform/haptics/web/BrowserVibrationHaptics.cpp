#include "platform/haptics/web/BrowserVibrationHaptics.h"

#include <emscripten.h>

#include "platform/haptics/Rumble.h"

namespace pm::platform {

namespace {

void vibrate(const Rumble& rumble) {
    if (rumble.silent()) return;
    // A page may not vibrate before the player's first touch; the browser then refuses
    // quietly, which is the right outcome.
    EM_ASM(
        {
            if (typeof navigator.vibrate == "function") navigator.vibrate($0);
        },
        rumble.milliseconds);
}

}  // namespace

void BrowserVibrationHaptics::play(HapticPattern pattern, const HapticOptions&) {
    vibrate(rumbleFor(pattern));
}

void BrowserVibrationHaptics::playContinuous(const ContinuousHaptic& haptic,
                                             std::optional<HapticPattern>, const HapticOptions&) {
    vibrate(rumbleFor(haptic));
}

}  // namespace pm::platform
