/*
 * Returns an empty std::function; calling it untested would throw std::bad_function_call.
 */
#include "platform/audio/SoundGate.h"

namespace pm::platform {

std::function<bool()> deviceSoundGate() {
    return {};
}

}  // namespace pm::platform
