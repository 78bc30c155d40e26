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
    KnivesSettings s;
    s.circleKnifeRotationSpeed = file.getFloat("circleKnifeRotationSpeed");
    s.linearKnifeSpeed = file.getFloat("linearKnifeSpeed");
    s.slideControlsSpeedMultiplier = file.getFloat("slideControlsSpeedMultiplier");
    s.circleKnifeSlideSpeedMultiplier = file.getFloat("circleKnifeSlideSpeedMultiplier");
    s.horizontalKnifePosition = file.getVec3("horizontalKnifePosition");
    s.horizontalKnifeRotation = file.getVec3("horizontalKnifeRotation");
    s.horizontalKnifeEndPosition = file.getVec3("horizontalKnifeEndPosition");
    s.verticalKnifePosition = file.getVec3("verticalKnifePosition");
    s.verticalKnifeRotation = file.getVec3("verticalKnifeRotation");
    s.verticalKnifeEndPosition = file.getVec3("verticalKnifeEndPosition");
    s.diagonalKnifePosition = file.getVec3("diagonalKnifePosition");
    s.diagonalKnifeRotation = file.getVec3("diagonalKnifeRotation");
    s.diagonalKnifeEndPosition = file.getVec3("diagonalKnifeEndPosition");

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
