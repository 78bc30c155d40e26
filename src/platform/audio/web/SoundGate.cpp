#include "platform/audio/SoundGate.h"

#include <emscripten.h>

namespace pm::platform {

// The page answers once a finger, a click or a key has reached it, and makes the sound
// context SDL's audio plays into by then.
std::function<bool()> deviceSoundGate() {
    return [] {
        const int allowed =
            EM_ASM_INT({ return Module.pmSoundAllowed && Module.pmSoundAllowed() ? 1 : 0; });
        return allowed != 0;
    };
}

}  // namespace pm::platform
