#pragma once
// Names one voice of a Mixer. A handle to a released voice stays harmless: calls with it
// do nothing, even after its slot has been given to a new voice.
#include <cstdint>

namespace pm::platform {

struct VoiceHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a voice: a default handle is empty

    bool empty() const { return generation == 0; }
    bool operator==(const VoiceHandle&) const = default;
};

}  // namespace pm::platform
