#pragma once
// Reads the advert unit identifiers from a JSON settings asset; both fields are required.
#include <filesystem>

#include "common/SettingsFile.h"
#include "monetisation/AdSettings.h"

namespace GAME::Unsorted {

AdSettings readAdSettings(const GAME::Common::SettingsFile& file);
AdSettings loadAdSettings(const std::filesystem::path& path);

}  // namespace GAME::Unsorted
