/*
 * Feeds JSON to the knife settings reader and checks what it accepts and how it words a refusal.
 * Each refusal test starts from one complete, valid document, changes or removes a single field,
 * and looks for the file name and the field name in the error text. Fields are checked for
 * presence, for range and for the direction of travel between start and end. The last test reads
 * the shipped settings from disk and compares them with the geometry of the sheet grid.
 */
#include "knives/KnivesSettingsFile.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using GAME::Common::SettingsError;
using GAME::Common::SettingsFile;
using ::testing::HasSubstr;

// The baseline must pass every check by itself, or a test that breaks one field could be refused
// for another. All thirteen values differ, so a reader that mixed up two fields would be caught.
// The diagonal start and end both have x + y = 2, and some speeds are whole numbers to show that
// integers are accepted too.
nlohmann::json fullKnivesSettings() {
    return {
        {"circleKnifeRotationSpeed", 120},
        {"linearKnifeSpeed", 12.5},
        {"slideControlsSpeedMultiplier", 300},
        {"circleKnifeSlideSpeedMultiplier", 1.5},
        {"horizontalKnifePosition", {1, 6, -5}},
        {"horizontalKnifeRotation", {0, 0, 0}},
        {"horizontalKnifeEndPosition", {1, -44, -5}},
        {"verticalKnifePosition", {-4, 2, -5}},
        {"verticalKnifeRotation", {0, 0, 90}},
        {"verticalKnifeEndPosition", {45, 3, -5}},
        {"diagonalKnifePosition", {-2, 4, -5}},
        {"diagonalKnifeRotation", {0, 0, 45}},
        {"diagonalKnifeEndPosition", {43, -41, -5}},
    };
}

// Goes through text, so parsing is exercised as well; the name given here is the one the error
// messages must begin with.
GAME::Knives::KnivesSettings read(const nlohmann::json& json) {
    return GAME::Knives::readKnivesSettings(SettingsFile::fromText(json.dump(), "knives.json"));
}

// An accepted document gives an empty string, which makes the callers' HasSubstr checks fail. Only
// SettingsError is caught, so an exception of another kind escapes and fails the test.
std::string refusal(const nlohmann::json& json) {
    try {
        read(json);
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(KnivesSettingsFileTest, ReadsEveryField) {
    const auto s = read(fullKnivesSettings());
    EXPECT_FLOAT_EQ(s.circleKnifeRotationSpeed, 120.0f);
    EXPECT_FLOAT_EQ(s.linearKnifeSpeed, 12.5f);
    EXPECT_FLOAT_EQ(s.slideControlsSpeedMultiplier, 300.0f);
    EXPECT_FLOAT_EQ(s.circleKnifeSlideSpeedMultiplier, 1.5f);
    // Exact comparison works for the vectors because small whole numbers are represented exactly
    // in a float.
    EXPECT_EQ(s.horizontalKnifePosition, glm::vec3(1, 6, -5));
    EXPECT_EQ(s.horizontalKnifeRotation, glm::vec3(0, 0, 0));
    EXPECT_EQ(s.horizontalKnifeEndPosition, glm::vec3(1, -44, -5));
    EXPECT_EQ(s.verticalKnifePosition, glm::vec3(-4, 2, -5));
    EXPECT_EQ(s.verticalKnifeRotation, glm::vec3(0, 0, 90));
    EXPECT_EQ(s.verticalKnifeEndPosition, glm::vec3(45, 3, -5));
    EXPECT_EQ(s.diagonalKnifePosition, glm::vec3(-2, 4, -5));
    EXPECT_EQ(s.diagonalKnifeRotation, glm::vec3(0, 0, 45));
    EXPECT_EQ(s.diagonalKnifeEndPosition, glm::vec3(43, -41, -5));
}

// Each field is required under exactly its own name.
TEST(KnivesSettingsFileTest, EachMissingFieldIsNamed) {
    const nlohmann::json full = fullKnivesSettings();
    for (const auto& [name, value] : full.items()) {
        SCOPED_TRACE(name);
        // The field is erased from a copy, because the loop is still iterating over the full
        // document.
        nlohmann::json partial = full;
        partial.erase(name);
        const std::string message = refusal(partial);
        EXPECT_THAT(message, HasSubstr("knives.json"));
        EXPECT_THAT(message, HasSubstr("\"" + name + "\""));
    }
}

// Every number, and each component of every position and rotation, has a bound; the first
// cases are the values the bounds exist for.
TEST(KnivesSettingsFileTest, NumbersOutsideTheirRangeAreRefusedByName) {
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* expected;
    };
    // 1e39 is beyond the largest float, about 3.4e38, so the range must be checked before
    // narrowing; the message still has to show the number as written. Indexes count from 0, so [2]
    // is the z component. An expected text may stop before the "found" part because it is matched
    // as a substring.
    const Case cases[] = {
        {"horizontalKnifePosition",
         {-1e39, 6, -5},
         R"(field "horizontalKnifePosition[0]": must be from -500 to 500, found -1e+39)"},
        {"verticalKnifeEndPosition",
         {1e6, 3, -5},
         R"(field "verticalKnifeEndPosition[0]": must be from -500 to 500)"},
        {"linearKnifeSpeed", 1e39,
         R"(field "linearKnifeSpeed": must be from 0 to 1000, found 1e+39)"},
        {"linearKnifeSpeed", -1, R"(field "linearKnifeSpeed": must be from 0 to 1000, found -1)"},
        {"circleKnifeRotationSpeed", 3601,
         R"(field "circleKnifeRotationSpeed": must be from -3600 to 3600)"},
        {"slideControlsSpeedMultiplier", 1e5,
         R"(field "slideControlsSpeedMultiplier": must be from 0 to 10000)"},
        {"circleKnifeSlideSpeedMultiplier", -101,
         R"(field "circleKnifeSlideSpeedMultiplier": must be from -100 to 100)"},
        {"diagonalKnifeRotation",
         {0, 0, 720},
         R"(field "diagonalKnifeRotation[2]": must be from -360 to 360, found 720)"},
    };
    for (const Case& c : cases) {
        nlohmann::json broken = fullKnivesSettings();
        broken[c.field] = c.value;
        EXPECT_THAT(refusal(broken), HasSubstr(std::string("knives.json: ") + c.expected));
    }
    // The second pass takes its fields from the document itself, so a field added to the baseline
    // is covered without a new case. For vectors only the last component is broken, as 1e39 lies
    // above every upper bound.
    const nlohmann::json full = fullKnivesSettings();
    for (const auto& [name, value] : full.items()) {
        nlohmann::json broken = full;
        std::string field = name;
        if (value.is_array()) {
            broken[name][2] = 1e39;
            field += "[2]";
        } else {
            broken[name] = 1e39;
        }
        EXPECT_THAT(refusal(broken), HasSubstr("field \"" + field + "\": must be from"));
    }
}

TEST(KnivesSettingsFileTest, TravelRunningTheWrongWayIsRefusedByName) {
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* named;
    };
    // Each value is inside -500 to 500, so the range check lets it through. The horizontal knife
    // travels down in y: an end at 6 equals its start, and a start at -50 is already below the end
    // at -44. The vertical knife travels along x, where an end at -4 equals the start. The
    // diagonal start at x 50 is past the end at 43. The third column is the field the message
    // names, which need not be the one changed.
    const Case cases[] = {
        {"horizontalKnifeEndPosition", {1, 6, -5}, "horizontalKnifeEndPosition"},
        {"horizontalKnifePosition", {1, -50, -5}, "horizontalKnifeEndPosition"},
        {"verticalKnifeEndPosition", {-4, 3, -5}, "verticalKnifePosition"},
        {"diagonalKnifePosition", {50, 4, -5}, "diagonalKnifePosition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        nlohmann::json json = fullKnivesSettings();
        json[c.field] = c.value;
        const std::string message = refusal(json);
        EXPECT_THAT(message, HasSubstr("knives.json: field \"" + std::string(c.named) + "\""));
    }
}

// The straight knives start and end clear of the 15 x 15 grid of sheet centres (x -0.5 to 41.5,
// y -40 to 2, sheets 3 apart), so each sweeps every sheet and is spawned touching none.
TEST(KnivesSettingsFileTest, ShippedSettingsSweepTheWholeGrid) {
    const auto s = GAME::Knives::loadKnivesSettings(PM_SOURCE_DIR "/assets/settings/knives.json");
    // Half the 3 unit spacing is added around the outer centres, giving left -2, right 43, bottom
    // -41.5 and top 3.5. For the diagonal knife, x - y must therefore start below -5.5 and end
    // above 84.5.
    const float left = -0.5f - 1.5f, right = 41.5f + 1.5f, bottom = -40.0f - 1.5f,
                top = 2.0f + 1.5f;
    EXPECT_GT(s.horizontalKnifePosition.y, top);
    EXPECT_LT(s.horizontalKnifeEndPosition.y, bottom);
    EXPECT_LT(s.verticalKnifePosition.x, left);
    EXPECT_GT(s.verticalKnifeEndPosition.x, right);
    // The diagonal knife runs along (1, -1): x - y grows from below the grid's top-left corner
    // to beyond its bottom-right one.
    EXPECT_LT(s.diagonalKnifePosition.x - s.diagonalKnifePosition.y, left - top);
    EXPECT_GT(s.diagonalKnifeEndPosition.x - s.diagonalKnifeEndPosition.y, right - bottom);
    // Straight knives travel on a fixed line: the end differs only in the watched coordinate
    // (or, for the diagonal one, along its axis).
    EXPECT_FLOAT_EQ(s.diagonalKnifePosition.x + s.diagonalKnifePosition.y,
                    s.diagonalKnifeEndPosition.x + s.diagonalKnifeEndPosition.y);
    // The reader's ranges include 0, and negative values for the two circle fields, so passing the
    // reader does not prove that the shipped speeds are positive.
    EXPECT_GT(s.linearKnifeSpeed, 0.0f);
    EXPECT_GT(s.circleKnifeRotationSpeed, 0.0f);
    EXPECT_GT(s.slideControlsSpeedMultiplier, 0.0f);
    EXPECT_GT(s.circleKnifeSlideSpeedMultiplier, 0.0f);
}
