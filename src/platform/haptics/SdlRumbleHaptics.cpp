/*
 * Plays haptic requests on one game controller, opened on demand. Requests that ask for controller
 * rumble are converted by rumbleFor and handed to rumble(), which gets its pad from controller().
 * The open pad and the subsystem flags are kept between requests.
 */
#include "platform/haptics/SdlRumbleHaptics.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace pm::platform {

SdlRumbleHaptics::~SdlRumbleHaptics() {
    // Closed by hand, because members are destroyed only after this body, when the subsystem may
    // already have stopped.
    controller_.reset();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumbleHaptics::play(HapticPattern pattern, const HapticOptions& options) {
    if (options.controllerRumble) rumble(rumbleFor(pattern));
}

void SdlRumbleHaptics::playContinuous(const ContinuousHaptic& haptic, std::optional<HapticPattern>,
                                      const HapticOptions& options) {
    if (options.controllerRumble) rumble(rumbleFor(haptic));
}

bool SdlRumbleHaptics::hasController() {
    return controller() != nullptr;
}

void SdlRumbleHaptics::rumble(const Rumble& rumble) {
    // Checked first, so a silent request does not start the subsystem.
    if (rumble.silent()) return;
    if (SDL_GameController* pad = controller()) {
        // Fails quietly on controllers without motors, which is the right outcome anyway.
        SDL_GameControllerRumble(pad, rumble.lowFrequency, rumble.highFrequency,
                                 rumble.milliseconds);
    }
}

SDL_GameController* SdlRumbleHaptics::controller() {
    if (subsystemFailed_) return nullptr;
    if (!subsystemStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            // Remembered so that later requests neither retry nor repeat the warning.
            subsystemFailed_ = true;
            log().warning(std::string("No controller rumble: game controllers could not start (") +
                          SDL_GetError() + ")");
            return nullptr;
        }
        subsystemStarted_ = true;
    }
    // An unplugged pad stays open as a handle, so it must also still be attached.
    if (controller_ && SDL_GameControllerGetAttached(controller_.get())) return controller_.get();
    controller_.reset();
    SDL_GameControllerUpdate();  // notices controllers plugged in since the last look
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Opening can fail; the search then goes on to the next device.
        controller_.reset(SDL_GameControllerOpen(i));
        if (controller_) break;
    }
    return controller_.get();
}

}  // namespace pm::platform
