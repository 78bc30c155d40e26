#include "knives/KnivesSettingsFile.h"

#include <string>

namespace GAME::Knives {

using GAME::Common::SettingsError;
using GAME::Common::SettingsFile;

namespace {

void requireBelow(const SettingsFile& file, const char* lowField, float low, const char* highField,
                  float high, const char* axis) {
    if (low < high) return;
    throw SettingsError(file.source() + ": field \"" + lowField + "\": its " + axis +
                        " must be less than the " + axis + " of \"" + highField + "\"");
}

}  // namespace

KnivesSettings readKnivesSettings(const SettingsFile& file) {
    using GAME::Common::kOneTurn;
    using GAME::Common::kPlayingArea;
    using GAME::Common::Range;
    // Either way round, up to ten turns a second.
    constexpr Range kTurnSpeed{-3600.0, 3600.0};
    // World units per second: the knife crosses the 45-unit grid in well under a second.
    constexpr Range kTravelSpeed{0.0, 1000.0};
    // Gains on the finger's travel across the screen; a negative one would move a straight
    // knife against the finger, while for the circle knife the sign only sets the way round.
    constexpr Range kSlideGain{0.0, 10000.0};
    constexpr Range kCircleSlideGain{-100.0, 100.0};

    KnivesSettings s;
    s.circleKnifeRotationSpeed = file.getFloat("circleKnifeRotationSpeed", kTurnSpeed);
    s.linearKnifeSpeed = file.getFloat("linearKnifeSpeed", kTravelSpeed);
    s.slideControlsSpeedMultiplier = file.getFloat("slideControlsSpeedMultiplier", kSlideGain);
    s.circleKnifeSlideSpeedMultiplier =
        file.getFloat("circleKnifeSlideSpeedMultiplier", kCircleSlideGain);
    s.horizontalKnifePosition = file.getVec3("horizontalKnifePosition", kPlayingArea);
    s.horizontalKnifeRotation = file.getVec3("horizontalKnifeRotation", kOneTurn);
    s.horizontalKnifeEndPosition = file.getVec3("horizontalKnifeEndPosition", kPlayingArea);
    s.verticalKnifePosition = file.getVec3("verticalKnifePosition", kPlayingArea);
    s.verticalKnifeRotation = file.getVec3("verticalKnifeRotation", kOneTurn);
    s.verticalKnifeEndPosition = file.getVec3("verticalKnifeEndPosition", kPlayingArea);
    s.diagonalKnifePosition = file.getVec3("diagonalKnifePosition", kPlayingArea);
    s.diagonalKnifeRotation = file.getVec3("diagonalKnifeRotation", kOneTurn);
    s.diagonalKnifeEndPosition = file.getVec3("diagonalKnifeEndPosition", kPlayingArea);

    requireBelow(file, "horizontalKnifeEndPosition", s.horizontalKnifeEndPosition.y,
                 "horizontalKnifePosition", s.horizontalKnifePosition.y, "y");
    requireBelow(file, "verticalKnifePosition", s.verticalKnifePosition.x,
                 "verticalKnifeEndPosition", s.verticalKnifeEndPosition.x, "x");
    requireBelow(file, "diagonalKnifePosition", s.diagonalKnifePosition.x,
                 "diagonalKnifeEndPosition", s.diagonalKnifeEndPosition.x, "x");
    return s;
}

KnivesSettings loadKnivesSettings(const std::filesystem::path& path) {
    return readKnivesSettings(SettingsFile::load(path));
}

}  // namespace GAME::Knives
