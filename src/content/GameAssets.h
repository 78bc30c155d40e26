#pragma once
// What the play scene is built from that lives in files: the settings assets and the
// pictures of the objects to throw. Read once at start-up; a missing or malformed file stops
// the game with a message that names the file and the field.
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/render/Texture.h"
#include "knives/KnivesSettings.h"
#include "level/LevelSettings.h"
#include "level/LevelSettingsFile.h"
#include "monetisation/AdSettings.h"

namespace GAME::Content {

struct GameAssets {
    std::shared_ptr<const GAME::Level::LevelSettings> level;
    GAME::Level::ColorThemes themes;
    std::shared_ptr<const GAME::Knives::KnivesSettings> knives;
    GAME::Unsorted::AdSettings ads;
    // One 15 x 15 picture per object to throw, in the order of kThrowObjectNames.
    std::vector<std::shared_ptr<pm::framework::Texture>> pictures;
};

// Reads settings/level.json, settings/themes.json, settings/knives.json, settings/ads.json
// and pictures/<object>.png under the assets folder. Throws GAME::Common::SettingsError.
GameAssets loadGameAssets(const std::filesystem::path& assets);

// The largest share of a truck that one part can bring: the progress bar counts a part of
// length d as (2 + pastaPartSizeMultiplier * d) / 12.5 on the 15 x 15 grid, and the longest
// cut is a sheet at the front that has stepped one frame past maxPastaDistance.
float largestPartShare(const GAME::Level::LevelSettings& settings);

// The rules the level settings must keep beyond their types, so the level can be played
// through; throws SettingsError naming the file and the field.
void checkPlayable(const GAME::Level::LevelSettings& settings, const std::string& source);

}  // namespace GAME::Content
