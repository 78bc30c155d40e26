/*
 * Checks how level settings and colour themes are read from JSON text: good input has to land in
 * the right members, and bad input has to throw a SettingsError whose message names the source and
 * the field. The refusal tests for level settings start from one complete, valid object and damage
 * a single field, so the error can only come from that field. The label given to
 * SettingsFile::fromText is expected back at the front of the message. The theme tests use literal
 * JSON instead, because their rules tie the lengths of several lists together.
 */
#include "level/LevelSettingsFile.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using GAME::Common::SettingsError;
using GAME::Common::SettingsFile;
using ::testing::HasSubstr;

// Each value must stay inside its accepted range, since other tests change one field and expect an
// error about that one alone. A new required field has to be added here as well; the loops over
// items() then cover it by themselves. No two scalar fields share a value, so two fields read into
// each other's members would show up in ReadsEveryField.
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
    const auto s = GAME::Level::readLevelSettings(
        SettingsFile::fromText(fullLevelSettings().dump(), "level.json"));
    EXPECT_EQ(s.cargoPosition, glm::vec3(1, 2, 3));
    EXPECT_EQ(s.cargoStartPosition, glm::vec3(4, 5, 6));
    EXPECT_EQ(s.cargoEndPosition, glm::vec3(7, 8, 9));
    EXPECT_FLOAT_EQ(s.pastaSpawnZOffset, 1.5f);
    EXPECT_FLOAT_EQ(s.pastaSpeed, 2.5f);
    EXPECT_FLOAT_EQ(s.pastaPartDeltaZOffset, 0.25f);
    EXPECT_FLOAT_EQ(s.sliceAbleDelay, 0.3f);
    // The JSON holds -4 as a whole number, so this also shows that a float member accepts an
    // integer.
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
        // A fresh copy each round keeps the other fields present, so exactly one is missing at a
        // time.
        nlohmann::json partial = full;
        partial.erase(name);
        try {
            GAME::Level::readLevelSettings(
                SettingsFile::fromText(partial.dump(), "assets/settings/level.json"));
            // ADD_FAILURE records the failure and lets the loop go on, so one run reports each
            // field that was wrongly accepted.
            ADD_FAILURE() << "no error without " << name;
        } catch (const SettingsError& e) {
            // The whole message is compared, not a part of it. For pastaSpeed it reads:
            // assets/settings/level.json: field "pastaSpeed": missing.
            EXPECT_EQ(std::string(e.what()),
                      "assets/settings/level.json: field \"" + name + "\": missing");
        }
    }
}

// Every number, and each component of every vector, has a bound: a value a float cannot hold
// (it would read as infinity) is refused by its field, and so is one just past the bound.
TEST(LevelSettingsFileTest, EachNumberOutsideItsRangeIsNamed) {
    const nlohmann::json full = fullLevelSettings();
    for (const auto& [name, value] : full.items()) {
        // 1e39 is finite as a double but above the largest float, about 3.4e38. The two signs
        // press on the upper and the lower bound of the fractional fields and the vectors.
        for (const double bad : {1e39, -1e39}) {
            nlohmann::json broken = full;
            std::string field = name;
            if (value.is_array()) {
                // Only the middle component is damaged, so the message has to carry the index, as
                // in cargoPosition[1].
                broken[name][1] = bad;
                field += "[1]";
            } else {
                // The choice follows how the number is written in fullLevelSettings, so 3 and -4
                // take the integer path although their members are floats. 1000000000 still fits a
                // 32-bit int, so it is the range check that has to refuse it. Integer fields get
                // this same value in both rounds.
                broken[name] =
                    value.is_number_integer() ? nlohmann::json(1000000000) : nlohmann::json(bad);
            }
            try {
                GAME::Level::readLevelSettings(SettingsFile::fromText(broken.dump(), "level.json"));
                ADD_FAILURE() << "accepted " << broken[name].dump() << " for " << name;
            } catch (const SettingsError& e) {
                // The bounds differ from field to field, so the comparison stops before the
                // numbers.
                EXPECT_THAT(std::string(e.what()),
                            HasSubstr("level.json: field \"" + field + "\": must be from"));
            }
        }
    }
}

// The values that made levels that never end: a truck far away, a delay of years, an impulse
// that throws parts out of the world, a part size that takes progress away, and trucks or
// progress without end.
TEST(LevelSettingsFileTest, ValuesThatWouldStallALevelAreRefused) {
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* expected;
    };
    // Several rows sit one step past a bound to pin its exact place: 501 against 500, 101 against
    // 100, 51 against 50, 0 against 1 and -1 against 0. Rows that leave out the "found" part check
    // only the range that is reported.
    const Case cases[] = {
        {"cargoPosition",
         {1e39, -64, -8},
         R"(field "cargoPosition[0]": must be from -500 to 500, found 1e+39)"},
        {"cargoEndPosition",
         {501, -64, -8},
         R"(field "cargoEndPosition[0]": must be from -500 to 500)"},
        {"sliceAbleDelay", 1e30, R"(field "sliceAbleDelay": must be from 0 to 60, found 1e+30)"},
        {"cargoMoveOutDelay", -1, R"(field "cargoMoveOutDelay": must be from 0 to 60, found -1)"},
        {"pastaPartImpulse",
         {0, 1e38, 0},
         R"(field "pastaPartImpulse[1]": must be from -5000 to 5000)"},
        {"pastaPartSizeMultiplier", -10,
         R"(field "pastaPartSizeMultiplier": must be from 0 to 10, found -10)"},
        {"pastaSpeed", 101, R"(field "pastaSpeed": must be from 0 to 100, found 101)"},
        {"targetCargoNum", 51, R"(field "targetCargoNum": must be from 1 to 50, found 51)"},
        {"progressPastaPartsNum", 0,
         R"(field "progressPastaPartsNum": must be from 1 to 1000, found 0)"},
    };
    for (const Case& c : cases) {
        nlohmann::json broken = fullLevelSettings();
        broken[c.field] = c.value;
        try {
            GAME::Level::readLevelSettings(SettingsFile::fromText(broken.dump(), "level.json"));
            ADD_FAILURE() << "accepted " << c.value.dump() << " for " << c.field;
        } catch (const SettingsError& e) {
            EXPECT_THAT(std::string(e.what()), HasSubstr(std::string("level.json: ") + c.expected));
        }
    }
}

TEST(LevelSettingsFileTest, ReadsTheColourThemes) {
    const auto themes = GAME::Level::readColorThemes(SettingsFile::fromText(
        R"({"backColors": [[0, 0, 0], [1, 1, 1]], "foundationColors": [[1, 0, 0], [0, 1, 0], [0, 0, 1]],
            "cargoColors": [[0.5, 0.5, 0.5, 0.5], [0.25, 0.25, 0.25]]})",
        "themes.json"));
    // Two back colours with three foundation colours are accepted, so a list may be longer than
    // backColors.
    EXPECT_EQ(themes.backColors.size(), 2u);
    EXPECT_EQ(themes.foundationColors.size(), 3u);
    EXPECT_EQ(themes.cargoColors[0], glm::vec4(0.5f));
    // A colour given with three numbers gets an alpha of 1, while the four-number colour before it
    // keeps its own 0.5.
    EXPECT_EQ(themes.cargoColors[1], glm::vec4(0.25f, 0.25f, 0.25f, 1.0f));
}

// Every theme a level can pick needs its machine and truck colour, or the level would read
// past the end of a list.
TEST(LevelSettingsFileTest, ThemesWithoutAColourForEveryIndexAreRefused) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // An empty backColors is refused on its own account. In the next two rows there are two back
    // colours but only one foundation or cargo colour, so index 1 would have no partner, and the
    // shorter list is the one named. The last row has matching lengths and fails on a component
    // written on a 0 to 255 scale.
    const Case cases[] = {
        {R"({"backColors": [], "foundationColors": [], "cargoColors": []})",
         R"(field "backColors")"},
        {R"({"backColors": [[0,0,0],[1,1,1]], "foundationColors": [[1,0,0]], "cargoColors": [[1,0,0],[0,1,0]]})",
         R"(field "foundationColors")"},
        {R"({"backColors": [[0,0,0],[1,1,1]], "foundationColors": [[1,0,0],[0,1,0]], "cargoColors": [[1,0,0]]})",
         R"(field "cargoColors")"},
        {R"({"backColors": [[0,0,0]], "foundationColors": [[1,0,0]], "cargoColors": [[1,0,255]]})",
         R"(field "cargoColors[0][2]": must be from 0 to 1, found 255)"},
    };
    for (const Case& c : cases) {
        try {
            GAME::Level::readColorThemes(SettingsFile::fromText(c.json, "themes.json"));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const SettingsError& e) {
            EXPECT_THAT(std::string(e.what()),
                        HasSubstr(std::string("themes.json: ") + c.expected));
        }
    }
}

}  // namespace
