#pragma once
// Keys of the integer entries of the preference store. "Diamonds" and "StoredData" are
// written where they are used.
#include <string_view>

namespace GAME::Global {

class PrefsKeys {
  public:
    static constexpr std::string_view CurrentLevel = "CurrentLevel";
    static constexpr std::string_view LevelCount = "LevelCount";
    static constexpr std::string_view Sounds = "Sounds";
    static constexpr std::string_view Vibration = "Vibration";
    static constexpr std::string_view LastColorIndex = "LastColorIndex";
};

}  // namespace GAME::Global
