#pragma once
// The sound effects the audio manager knows by name.
#include <cstdint>
#include <string>

namespace GAME::Audio {

enum class EnumSound : std::int32_t {
    None = 0,
    CarGoesAway = 1,
};

// The value's name, or its number when it has none, as warnings show it.
inline std::string toString(EnumSound sound) {
    switch (sound) {
        case EnumSound::None:
            return "None";
        case EnumSound::CarGoesAway:
            return "CarGoesAway";
    }
    return std::to_string(static_cast<std::int32_t>(sound));
}

}  // namespace GAME::Audio
