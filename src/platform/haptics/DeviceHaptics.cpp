/*
 * Supplies controller rumble as the device's haptics outside the browser build.
 */
#include "platform/haptics/DeviceHaptics.h"

#include "platform/haptics/SdlRumbleHaptics.h"

namespace pm::platform {

std::unique_ptr<Haptics> makeDeviceHaptics() {
    return std::make_unique<SdlRumbleHaptics>();
}

}  // namespace pm::platform
