#pragma once
// Reads the knives' tuning values from a JSON settings asset. The field names are those of
// KnivesSettings, and every field is required.
#include <filesystem>

#include "common/SettingsFile.h"
#include "knives/KnivesSettings.h"

namespace GAME::Knives {

// Also refuses a travel that runs the wrong way (a horizontal knife whose end lies above its
// spawn height, a vertical or diagonal one whose end lies left of its spawn x): the movers
// would then bounce at their spawn point instead of crossing the pasta.
KnivesSettings readKnivesSettings(const GAME::Common::SettingsFile& file);
KnivesSettings loadKnivesSettings(const std::filesystem::path& path);

}  // namespace GAME::Knives
