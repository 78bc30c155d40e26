/*
 * Turns two hub events into haptic pulses. Both handlers require the hub's vibrations field to be
 * exactly 1, but the cut pulse is also held back by the vibrating flag, which VibrationDelay
 * clears, while the full-truck pulse ignores that flag.
 */
#include "audio/VibrationLogic.h"

#include "framework/core/Engine.h"
#include "level/LevelFeature.h"
#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"

namespace GAME::Audio {

namespace fw = pm::framework;
using pm::platform::HapticPattern;

namespace {

// Without a haptics service the pulse is silently dropped, so callers need no check of their own.
void pulse(fw::Engine& engine, HapticPattern pattern) {
    // The game's pulses are the named patterns alone: no plain buzz, no controller rumble.
    if (auto* haptics = engine.service<pm::platform::Haptics>()) haptics->play(pattern, {});
}

}  // namespace

void VibrationLogic::onCreate() {
    _levelFeature = engine().find<GAME::Level::LevelFeature>();
}

void VibrationLogic::onEnable() {
    _levelFeature->PastaSliced.add<&VibrationLogic::SlicedVibration>(this);
    _levelFeature->CargoFull.add<&VibrationLogic::CargoVibration>(this);
}

void VibrationLogic::onDisable() {
    _levelFeature->PastaSliced.remove<&VibrationLogic::SlicedVibration>(this);
    _levelFeature->CargoFull.remove<&VibrationLogic::CargoVibration>(this);
}

void VibrationLogic::SlicedVibration(GAME::Level::PastaRefs*) {
    if (_levelFeature->vibrations != 1 || vibrating) return;
    // Raised before the routine starts, so a second cut finds it set: with cuts at 0, 0.3 and 0.5
    // s, the first and third pulse.
    vibrating = true;
    pulse(engine(), HapticPattern::selection);
    startRoutine(VibrationDelay());
}

void VibrationLogic::CargoVibration() {
    if (_levelFeature->vibrations == 1) pulse(engine(), HapticPattern::mediumImpact);
}

fw::Routine VibrationLogic::VibrationDelay() {
    co_await fw::waitSeconds(0.4f);
    vibrating = false;
}

void VibrationLogic::StartVibration() {
    if (vibrating) return;
    pm::platform::log().info("Started");
    // Set even when no haptics service is found, so the lock-out does not depend on the device.
    vibrating = true;
    if (auto* haptics = engine().service<pm::platform::Haptics>()) {
        pm::platform::HapticOptions options;
        options.controllerRumble = true;
        haptics->playContinuous({0.1f, 1.0f, 5.0f}, HapticPattern::selection, options);
    }
}

}  // namespace GAME::Audio
