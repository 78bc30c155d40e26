#include "level/LevelSettingsFile.h"

#include <string>

namespace GAME::Level {

using GAME::Common::SettingsError;
using GAME::Common::SettingsFile;

LevelSettings readLevelSettings(const SettingsFile& file) {
    LevelSettings s;
    s.cargoPosition = file.getVec3("cargoPosition");
    s.cargoStartPosition = file.getVec3("cargoStartPosition");
    s.cargoEndPosition = file.getVec3("cargoEndPosition");
    s.pastaSpawnZOffset = file.getFloat("pastaSpawnZOffset");
    s.pastaSpeed = file.getFloat("pastaSpeed");
    s.pastaPartDeltaZOffset = file.getFloat("pastaPartDeltaZOffset");
    s.sliceAbleDelay = file.getFloat("sliceAbleDelay");
    s.maxPastaDistance = file.getFloat("maxPastaDistance");
    s.progressPastaPartsNum = file.getInt("progressPastaPartsNum");
    s.cargoMoveOutDelay = file.getFloat("cargoMoveOutDelay");
    s.pastaPartSizeMultiplier = file.getFloat("pastaPartSizeMultiplier");
    s.handleRotationSpeedMultiplier = file.getFloat("handleRotationSpeedMultiplier");
    s.targetCargoNum = file.getInt("targetCargoNum");
    s.pastaPartImpulse = file.getVec3("pastaPartImpulse");
    s.minPastaPartTorqueImpulseX = file.getFloat("minPastaPartTorqueImpulseX");
    s.maxPastaPartTorqueImpulseX = file.getFloat("maxPastaPartTorqueImpulseX");
    return s;
}

LevelSettings loadLevelSettings(const std::filesystem::path& path) { return readLevelSettings(SettingsFile::load(path)); }

ColorThemes readColorThemes(const SettingsFile& file) {
    ColorThemes t;
    t.backColors = file.getColorList("backColors");
    t.foundationColors = file.getColorList("foundationColors");
    t.cargoColors = file.getColorList("cargoColors");
    const auto themes = std::to_string(t.backColors.size());
    if (t.backColors.empty()) throw SettingsError(file.source() + ": field \"backColors\": needs at least one colour");
    if (t.foundationColors.size() < t.backColors.size())
        throw SettingsError(file.source() + ": field \"foundationColors\": needs a colour for each of the " + themes +
                            " themes of \"backColors\"");
    if (t.cargoColors.size() < t.backColors.size())
        throw SettingsError(file.source() + ": field \"cargoColors\": needs a colour for each of the " + themes +
                            " themes of \"backColors\"");
    return t;
}

ColorThemes loadColorThemes(const std::filesystem::path& path) { return readColorThemes(SettingsFile::load(path)); }

}  // namespace GAME::Level
