#pragma once
// Haptics through the rumble of the first connected game controller: the one thing a desktop
// has to vibrate. A controller is a device the player holds by choice, so it rumbles only for
// requests that ask for controller rumble; every other request does nothing here. The
// controller can rumble steadily, so continuous requests never need their fallback.
//
// The game-controller subsystem starts on the first request, not before, so games that
// never vibrate never touch it. With no controller a request does nothing; one plugged in
// later is found by the next request.
#include <SDL_gamecontroller.h>

#include <memory>

#include "platform/haptics/Haptics.h"
#include "platform/haptics/Rumble.h"

namespace pm::platform {

class SdlRumbleHaptics final : public Haptics {
  public:
    SdlRumbleHaptics() = default;
    ~SdlRumbleHaptics() override;
    SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
    SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

    void play(HapticPattern pattern, const HapticOptions& options = {}) override;
    void playContinuous(const ContinuousHaptic& haptic, std::optional<HapticPattern> fallback,
                        const HapticOptions& options = {}) override;

    // Looks for a controller now (starting the subsystem if needed).
    bool hasController();

  private:
    struct CloseController {
        void operator()(SDL_GameController* controller) const {
            SDL_GameControllerClose(controller);
        }
    };

    void rumble(const Rumble& rumble);
    SDL_GameController* controller();

    bool subsystemStarted_ = false;
    bool subsystemFailed_ = false;
    std::unique_ptr<SDL_GameController, CloseController> controller_;
};

}  // namespace pm::platform
