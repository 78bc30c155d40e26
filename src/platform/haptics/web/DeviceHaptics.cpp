/*
 * Supplies the browser's vibration as the device's haptics in the browser build.
 */
#include "platform/haptics/DeviceHaptics.h"

#include "platform/haptics/web/BrowserVibrationHaptics.h"

namespace pm::platform {

std::unique_ptr<Haptics> makeDeviceHaptics() {
    return std::make_unique<BrowserVibrationHaptics>();
}

}  // namespace pm::platform
