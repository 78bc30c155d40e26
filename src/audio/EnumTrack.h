#pragma once
// The music tracks the audio manager knows by name.
#include <cstdint>
#include <string>

namespace GAME::Audio {

enum class EnumTrack : std::int32_t {
    None = 0,
    GameBackgroundTest = 1,
};

// The value's name, or its number when it has none, as warnings show it.
inline std::string toString(EnumTrack track) {
    switch (track) {
        case EnumTrack::None:
            return "None";
        case EnumTrack::GameBackgroundTest:
            return "GameBackgroundTest";
    }
    return std::to_string(static_cast<std::int32_t>(track));
}

}  // namespace GAME::Audio
