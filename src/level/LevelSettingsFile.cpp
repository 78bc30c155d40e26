/*
 * Turns settings files into the level's tuning values and its colour themes. Each load function
 * opens a path and hands the result to its read function, which also accepts a SettingsFile that
 * is already open. Numbers and vectors are requested together with an allowed range, while the
 * colour lists are checked here against each other, because a theme is one index into all three.
 */
#include "level/LevelSettingsFile.h"

#include <string>

namespace GAME::Level {

using GAME::Common::SettingsError;
using GAME::Common::SettingsFile;

namespace {

using GAME::Common::kPlayingArea;
using GAME::Common::kWithinAMinute;
using GAME::Common::Range;

// A sheet is about 3 units wide and comes out a dozen units; the shipped values sit well
// inside each bound.
constexpr Range kPastaSpeed{0.0, 100.0};         // units per scaled second
constexpr Range kPartLengthOffset{-50.0, 50.0};  // units off a part's length
// LevelFeature starts pastasInCargoNum at 0, so a target of at least 1 cannot be met before a part
// arrives.
constexpr Range kProgressPerTruck{1.0, 1000.0};  // a part brings about 0.2 to 1
constexpr Range kPartSizeWeight{0.0, 10.0};      // below 0 a part takes progress away
constexpr Range kHandleSpeed{-1000.0, 1000.0};   // either way round
constexpr Range kTrucksPerLevel{1.0, 50.0};      // three trucks take about a minute
constexpr Range kPartImpulse{-5000.0, 5000.0};   // per axis
constexpr Range kPartTorqueImpulse{-10000000.0, 10000000.0};

}  // namespace

LevelSettings readLevelSettings(const SettingsFile& file) {
    LevelSettings s;
    s.cargoPosition = file.getVec3("cargoPosition", kPlayingArea);
    s.cargoStartPosition = file.getVec3("cargoStartPosition", kPlayingArea);
    s.cargoEndPosition = file.getVec3("cargoEndPosition", kPlayingArea);
    // This is a z coordinate, as is maxPastaDistance, so both take the range used for positions.
    s.pastaSpawnZOffset = file.getFloat("pastaSpawnZOffset", kPlayingArea);
    s.pastaSpeed = file.getFloat("pastaSpeed", kPastaSpeed);
    s.pastaPartDeltaZOffset = file.getFloat("pastaPartDeltaZOffset", kPartLengthOffset);
    s.sliceAbleDelay = file.getFloat("sliceAbleDelay", kWithinAMinute);
    s.maxPastaDistance = file.getFloat("maxPastaDistance", kPlayingArea);
    s.progressPastaPartsNum = file.getInt("progressPastaPartsNum", kProgressPerTruck);
    s.cargoMoveOutDelay = file.getFloat("cargoMoveOutDelay", kWithinAMinute);
    s.pastaPartSizeMultiplier = file.getFloat("pastaPartSizeMultiplier", kPartSizeWeight);
    s.handleRotationSpeedMultiplier = file.getFloat("handleRotationSpeedMultiplier", kHandleSpeed);
    s.targetCargoNum = file.getInt("targetCargoNum", kTrucksPerLevel);
    s.pastaPartImpulse = file.getVec3("pastaPartImpulse", kPartImpulse);
    s.minPastaPartTorqueImpulseX = file.getFloat("minPastaPartTorqueImpulseX", kPartTorqueImpulse);
    s.maxPastaPartTorqueImpulseX = file.getFloat("maxPastaPartTorqueImpulseX", kPartTorqueImpulse);
    return s;
}

LevelSettings loadLevelSettings(const std::filesystem::path& path) {
    return readLevelSettings(SettingsFile::load(path));
}

// The length of backColors sets the number of themes, and LevelFeature draws its colour index from
// that length. An empty list would leave nothing to draw, so it is refused before the other lists
// are compared.
ColorThemes readColorThemes(const SettingsFile& file) {
    ColorThemes t;
    t.backColors = file.getColorList("backColors");
    t.foundationColors = file.getColorList("foundationColors");
    t.cargoColors = file.getColorList("cargoColors");
    const auto themes = std::to_string(t.backColors.size());
    if (t.backColors.empty())
        throw SettingsError(file.source() + ": field \"backColors\": needs at least one colour");
    // With 5 back colours and 4 foundation colours, drawing index 4 would make at() throw while
    // the level is being built. A longer list passes, and its extra entries are never drawn.
    if (t.foundationColors.size() < t.backColors.size())
        throw SettingsError(file.source() +
                            ": field \"foundationColors\": needs a colour for each of the " +
                            themes + " themes of \"backColors\"");
    // The tray takes its colour from this list by the same index, later than the foundation, so a
    // short list would otherwise only fail once the level is under way.
    if (t.cargoColors.size() < t.backColors.size())
        throw SettingsError(file.source() +
                            ": field \"cargoColors\": needs a colour for each of the " + themes +
                            " themes of \"backColors\"");
    return t;
}

ColorThemes loadColorThemes(const std::filesystem::path& path) {
    return readColorThemes(SettingsFile::load(path));
}

}  // namespace GAME::Level
