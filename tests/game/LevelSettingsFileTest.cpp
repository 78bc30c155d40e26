#include "level/LevelSettingsFile.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using GAME::Common::SettingsError;
using GAME::Common::SettingsFile;
using ::testing::HasSubstr;

nlohmann::json fullLevelSettings() {
    return {
        {"cargoPosition", {1, 2, 3}},
        {"cargoStartPosition", {4, 5, 6}},
        {"cargoEndPosition", {7, 8, 9}},
        {"pastaSpawnZOffset", 1.5},
        {"pastaSpeed", 2.5},
        {"pastaPartDeltaZOffset", 0.25},
        {"sliceAbleDelay", 0.3},
        {"maxPastaDistance", -4},
        {"progressPastaPartsNum", 120},
        {"cargoMoveOutDelay", 0.75},
        {"pastaPartSizeMultiplier", 1.25},
        {"handleRotationSpeedMultiplier", 3},
        {"targetCargoNum", 2},
        {"pastaPartImpulse", {0, 1, -2}},
        {"minPastaPartTorqueImpulseX", -1},
        {"maxPastaPartTorqueImpulseX", 1},
    };
}

TEST(LevelSettingsFileTest, ReadsEveryField) {
    const auto s = GAME::Level::readLevelSettings(SettingsFile::fromText(fullLevelSettings().dump(), "level.json"));
    EXPECT_EQ(s.cargoPosition, glm::vec3(1, 2, 3));
    EXPECT_EQ(s.cargoStartPosition, glm::vec3(4, 5, 6));
    EXPECT_EQ(s.cargoEndPosition, glm::vec3(7, 8, 9));
    EXPECT_FLOAT_EQ(s.pastaSpawnZOffset, 1.5f);
    EXPECT_FLOAT_EQ(s.pastaSpeed, 2.5f);
    EXPECT_FLOAT_EQ(s.pastaPartDeltaZOffset, 0.25f);
    EXPECT_FLOAT_EQ(s.sliceAbleDelay, 0.3f);
    EXPECT_FLOAT_EQ(s.maxPastaDistance, -4.0f);
    EXPECT_EQ(s.progressPastaPartsNum, 120);
    EXPECT_FLOAT_EQ(s.cargoMoveOutDelay, 0.75f);
    EXPECT_FLOAT_EQ(s.pastaPartSizeMultiplier, 1.25f);
    EXPECT_FLOAT_EQ(s.handleRotationSpeedMultiplier, 3.0f);
    EXPECT_EQ(s.targetCargoNum, 2);
    EXPECT_EQ(s.pastaPartImpulse, glm::vec3(0, 1, -2));
    EXPECT_FLOAT_EQ(s.minPastaPartTorqueImpulseX, -1.0f);
    EXPECT_FLOAT_EQ(s.maxPastaPartTorqueImpulseX, 1.0f);
}

// Each field is required under exactly its own name: leaving any one out is refused by name.
TEST(LevelSettingsFileTest, EachMissingFieldIsNamed) {
    const nlohmann::json full = fullLevelSettings();
    for (const auto& [name, value] : full.items()) {
        nlohmann::json partial = full;
        partial.erase(name);
        try {
            GAME::Level::readLevelSettings(SettingsFile::fromText(partial.dump(), "assets/settings/level.json"));
            ADD_FAILURE() << "no error without " << name;
        } catch (const SettingsError& e) {
            EXPECT_EQ(std::string(e.what()), "assets/settings/level.json: field \"" + name + "\": missing");
        }
    }
}

TEST(LevelSettingsFileTest, ReadsTheColourThemes) {
    const auto themes = GAME::Level::readColorThemes(SettingsFile::fromText(
        R"({"backColors": [[0, 0, 0], [1, 1, 1]], "foundationColors": [[1, 0, 0], [0, 1, 0], [0, 0, 1]],
            "cargoColors": [[0.5, 0.5, 0.5, 0.5], [0.25, 0.25, 0.25]]})",
        "themes.json"));
    EXPECT_EQ(themes.backColors.size(), 2u);
    EXPECT_EQ(themes.foundationColors.size(), 3u);
    EXPECT_EQ(themes.cargoColors[0], glm::vec4(0.5f));
    EXPECT_EQ(themes.cargoColors[1], glm::vec4(0.25f, 0.25f, 0.25f, 1.0f));
}

// Every theme a level can pick needs its machine and truck colour, or the level would read
// past the end of a list.
TEST(LevelSettingsFileTest, ThemesWithoutAColourForEveryIndexAreRefused) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"backColors": [], "foundationColors": [], "cargoColors": []})", R"(field "backColors")"},
        {R"({"backColors": [[0,0,0],[1,1,1]], "foundationColors": [[1,0,0]], "cargoColors": [[1,0,0],[0,1,0]]})",
         R"(field "foundationColors")"},
        {R"({"backColors": [[0,0,0],[1,1,1]], "foundationColors": [[1,0,0],[0,1,0]], "cargoColors": [[1,0,0]]})",
         R"(field "cargoColors")"},
    };
    for (const Case& c : cases) {
        try {
            GAME::Level::readColorThemes(SettingsFile::fromText(c.json, "themes.json"));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const SettingsError& e) {
            EXPECT_THAT(std::string(e.what()), HasSubstr(std::string("themes.json: ") + c.expected));
        }
    }
}

}  // namespace
