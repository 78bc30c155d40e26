/*
 * Copies the two advert unit identifiers out of a settings file; loadAdSettings loads the file
 * from a path first.
 */
#include "monetisation/AdSettingsFile.h"

namespace GAME::Unsorted {

AdSettings readAdSettings(const GAME::Common::SettingsFile& file) {
    AdSettings s;
    s.adUnitId = file.getString("adUnitId");
    s.bannerAdUnitId = file.getString("bannerAdUnitId");
    return s;
}

AdSettings loadAdSettings(const std::filesystem::path& path) {
    return readAdSettings(GAME::Common::SettingsFile::load(path));
}

}  // namespace GAME::Unsorted
