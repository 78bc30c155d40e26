#pragma once
// Haptic feedback: short named pulses and a steady buzz. Backends: SdlRumbleHaptics (a game
// controller's rumble), RecordingHaptics (tests) and NullHaptics (nothing at all). Called
// on the main thread.
#include <optional>

namespace pm::platform {

enum class HapticPattern {
    selection,     // the lightest tick, as when a picker moves one step
    mediumImpact,  // a firm knock
};

struct HapticOptions {
    // Where the device cannot play patterns, buzz its plain vibration motor instead.
    bool plainVibrationFallback = false;
    // Also rumble a connected game controller.
    bool controllerRumble = false;

    bool operator==(const HapticOptions&) const = default;
};

struct ContinuousHaptic {
    float intensity = 1.0f;  // 0 to 1
    float sharpness = 0.5f;  // 0 a dull rumble, 1 a crisp buzz
    float durationSeconds = 0.0f;

    bool operator==(const ContinuousHaptic&) const = default;
};

class Haptics {
  public:
    virtual ~Haptics() = default;

    // One short pulse of a named pattern.
    virtual void play(HapticPattern pattern, const HapticOptions& options = {}) = 0;
    // A steady buzz. Where the device has no continuous haptics it plays `fallback` once
    // instead, or nothing when there is none.
    virtual void playContinuous(const ContinuousHaptic& haptic,
                                std::optional<HapticPattern> fallback,
                                const HapticOptions& options = {}) = 0;
};

}  // namespace pm::platform
