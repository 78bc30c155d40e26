#pragma once
// Reads the level's tuning values and its colour themes from JSON settings assets. The field
// names are those of LevelSettings and of LevelFeature's colour lists.
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "common/SettingsFile.h"
#include "level/LevelSettings.h"

namespace GAME::Level {

// Every field of LevelSettings is required.
LevelSettings readLevelSettings(const GAME::Common::SettingsFile& file);
LevelSettings loadLevelSettings(const std::filesystem::path& path);

// One entry per theme: background, machine and truck (and tray) colour.
struct ColorThemes {
    std::vector<glm::vec4> backColors;
    std::vector<glm::vec4> foundationColors;
    std::vector<glm::vec4> cargoColors;
};

// Fields "backColors", "foundationColors", "cargoColors". A level picks its theme from
// backColors, so that list must not be empty and the other two need an entry for each of
// its indices; a file that breaks this is refused.
ColorThemes readColorThemes(const GAME::Common::SettingsFile& file);
ColorThemes loadColorThemes(const std::filesystem::path& path);

}  // namespace GAME::Level
