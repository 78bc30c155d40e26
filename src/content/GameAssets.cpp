/*
 * Reads the settings files and the pictures into one GameAssets and turns bad input into a
 * SettingsError. The level settings pass checkPlayable before they are shared as const, and that
 * check takes its truck-size rule from largestPartShare. Nothing is returned half filled: the
 * first failure throws out of loadGameAssets.
 */
#include "content/GameAssets.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "common/SettingsFile.h"
#include "content/meshes/ThrowObjectModels.h"
#include "knives/KnivesSettingsFile.h"
#include "monetisation/AdSettingsFile.h"

namespace GAME::Content {

using GAME::Common::SettingsError;

namespace {

constexpr int kPictureSize = 15;
// The grid's scale term (its absolute value) and its share divisor for the 15 x 15 grid.
constexpr float kGridScaleTerm = 2.0f;
constexpr float kShareDivisor = 12.5f;
// A frame's step at 60 frames a second and the level's time scale of 2.
constexpr float kFrameSeconds = 2.0f / 60.0f;

[[noreturn]] void refuse(const std::string& source, const char* field, const std::string& problem) {
    throw SettingsError(source + ": field \"" + field + "\": " + problem);
}

// A stream drops trailing zeros: 2.272 is printed as 2.272, where std::to_string would give
// 2.272000.
std::string number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::shared_ptr<pm::framework::Texture> loadPicture(const std::filesystem::path& path) {
    std::shared_ptr<pm::framework::Texture> picture;
    try {
        picture =
            pm::framework::Texture::loadPng(path.generic_string(), {kPictureSize, kPictureSize});
    } catch (const std::exception& e) {
        // Loader failures are rethrown with their text unchanged, so the caller has one type to
        // catch.
        throw SettingsError(e.what());
    }
    // The grid reads the pixels with a stride of 15: any other width shears the picture.
    if (picture->width() != kPictureSize || picture->height() != kPictureSize) {
        throw SettingsError(path.generic_string() + ": the picture is " +
                            std::to_string(picture->width()) + " x " +
                            std::to_string(picture->height()) + " pixels, it must be 15 x 15");
    }
    return picture;
}

}  // namespace

// With pastaSpawnZOffset 10, maxPastaDistance 4, pastaSpeed 3 and pastaPartDeltaZOffset 1, the
// frame's step is 0.1, so longest is 10 - 3.9 - 1 = 5.1. A size multiplier of 1 then gives (2 +
// 5.1) / 12.5 = 0.568.
float largestPartShare(const GAME::Level::LevelSettings& s) {
    const float longest = s.pastaSpawnZOffset -
                          (s.maxPastaDistance - s.pastaSpeed * kFrameSeconds) -
                          s.pastaPartDeltaZOffset;
    // Lengths below 3, negative ones too, count as 3, so with a multiplier of 1 the share is at
    // least 0.4.
    const float size = std::max(longest, 3.0f);
    return (kGridScaleTerm + s.pastaPartSizeMultiplier * size) / kShareDivisor;
}

// Stops at the first broken rule, so settings that break two of them get a message about one.
void checkPlayable(const GAME::Level::LevelSettings& s, const std::string& source) {
    if (s.targetCargoNum < 1) refuse(source, "targetCargoNum", "a level needs at least one truck");
    if (s.pastaSpeed <= 0.0f)
        refuse(source, "pastaSpeed", "must be above 0, or no pasta comes out");
    // With pastaSpawnZOffset 10, a distance of 11 is refused and 10.9 passes.
    if (s.maxPastaDistance >= 1.0f + s.pastaSpawnZOffset)
        refuse(source, "maxPastaDistance",
               "must lie in front of the spawn place (below pastaSpawnZOffset + 1)");
    if (s.minPastaPartTorqueImpulseX > s.maxPastaPartTorqueImpulseX)
        refuse(source, "minPastaPartTorqueImpulseX",
               "must not be above maxPastaPartTorqueImpulseX");
    // A truck that one part could fill would be declared full again by the next part.
    const float share = largestPartShare(s);
    // A share of 0.568 asks for 2.272, so 2 is refused and 3 passes.
    if (static_cast<float>(s.progressPastaPartsNum) < 4.0f * share)
        refuse(source, "progressPastaPartsNum",
               "must be at least four parts' share (" + number(4.0f * share) +
                   "), or one part fills a truck");
}

GameAssets loadGameAssets(const std::filesystem::path& assets) {
    GameAssets out;
    const std::filesystem::path levelPath = assets / "settings" / "level.json";
    GAME::Level::LevelSettings level = GAME::Level::loadLevelSettings(levelPath);
    checkPlayable(level, levelPath.generic_string());
    out.level = std::make_shared<const GAME::Level::LevelSettings>(level);
    out.themes = GAME::Level::loadColorThemes(assets / "settings" / "themes.json");
    out.knives = std::make_shared<const GAME::Knives::KnivesSettings>(
        GAME::Knives::loadKnivesSettings(assets / "settings" / "knives.json"));
    out.ads = GAME::Unsorted::loadAdSettings(assets / "settings" / "ads.json");
    for (std::string_view name : kThrowObjectNames) {
        out.pictures.push_back(loadPicture(assets / "pictures" / (std::string(name) + ".png")));
    }
    return out;
}

}  // namespace GAME::Content
