#include "common/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using GAME::Common::SettingsError;
using GAME::Common::SettingsFile;
using ::testing::HasSubstr;

constexpr const char* kSource = "assets/settings/level.json";

SettingsFile parse(const std::string& text) { return SettingsFile::fromText(text, kSource); }

// The message of the error that `read` throws, or a note that it threw none.
template <class F>
std::string errorOf(F&& read) {
    try {
        read();
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "<no error>";
}

TEST(SettingsFileTest, AMissingFieldNamesTheFileAndTheField) {
    const SettingsFile file = parse(R"({"pastaSpeed": 2})");
    EXPECT_EQ(errorOf([&] { file.getFloat("sliceAbleDelay"); }),
              R"(assets/settings/level.json: field "sliceAbleDelay": missing)");
}

TEST(SettingsFileTest, AMistypedFieldNamesTheFileTheFieldAndWhatWasFound) {
    const SettingsFile file = parse(R"({
        "speed": "fast", "count": 1.5, "big": 3000000000, "flag": 1, "name": 3,
        "place": [1, 2], "tint": [1, 0, "x"], "tints": [[1, 0, 0], [1, 2]], "list": 4
    })");
    struct Case {
        std::function<void()> read;
        std::string expected;
    };
    const std::vector<Case> cases{
        {[&] { file.getFloat("speed"); }, R"(field "speed": expected a number, found string)"},
        {[&] { file.getInt("count"); }, R"(field "count": expected an integer, found number)"},
        {[&] { file.getInt("big"); }, R"(field "big": integer out of range)"},
        {[&] { file.getBool("flag"); }, R"(field "flag": expected true or false, found number)"},
        {[&] { file.getString("name"); }, R"(field "name": expected a string, found number)"},
        {[&] { file.getVec3("place"); }, R"(field "place": expected [x, y, z], found [1,2])"},
        {[&] { file.getColor("tint"); }, R"(field "tint": expected [r, g, b] or [r, g, b, a])"},
        {[&] { file.getColorList("tints"); }, R"(field "tints[1]": expected [r, g, b] or [r, g, b, a], found [1,2])"},
        {[&] { file.getColorList("list"); }, R"(field "list": expected a list of colours, found number)"},
        {[&] { file.getObject("speed"); }, R"(field "speed": expected an object, found string)"},
    };
    for (const Case& c : cases) {
        const std::string message = errorOf(c.read);
        EXPECT_THAT(message, HasSubstr(std::string(kSource) + ": " + c.expected));
    }
}

TEST(SettingsFileTest, ReadsEveryKindOfValue) {
    const SettingsFile file = parse(R"({
        "f": 2.5, "whole": 3, "i": -7, "b": true, "s": "Game", "v": [1, -2, 3.5],
        "rgb": [0.1, 0.2, 0.3], "rgba": [0.1, 0.2, 0.3, 0.4], "colours": [[1, 0, 0], [0, 1, 0, 0.5]],
        "numbers": [1, 2.5]
    })");
    EXPECT_FLOAT_EQ(file.getFloat("f"), 2.5f);
    EXPECT_FLOAT_EQ(file.getFloat("whole"), 3.0f);  // an integer is a number too
    EXPECT_EQ(file.getInt("i"), -7);
    EXPECT_TRUE(file.getBool("b"));
    EXPECT_EQ(file.getString("s"), "Game");
    EXPECT_EQ(file.getVec3("v"), glm::vec3(1.0f, -2.0f, 3.5f));
    EXPECT_EQ(file.getColor("rgb"), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));  // opaque unless told
    EXPECT_EQ(file.getColor("rgba"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(file.getColorList("colours"),
              (std::vector<glm::vec4>{{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.5f}}));
    EXPECT_EQ(file.getFloatList("numbers"), (std::vector<float>{1.0f, 2.5f}));
    EXPECT_TRUE(file.has("f"));
    EXPECT_FALSE(file.has("g"));
}

TEST(SettingsFileTest, NestedFieldsAreNamedByTheirWholePath) {
    const SettingsFile file = parse(R"({"audio": {"tracks": [{"volume": 1}, {"clip": "a"}]}})");
    const SettingsFile audio = file.getObject("audio");
    const auto tracks = audio.getObjectList("tracks");
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_FLOAT_EQ(tracks[0].getFloat("volume"), 1.0f);
    EXPECT_EQ(errorOf([&] { tracks[1].getFloat("volume"); }),
              R"(assets/settings/level.json: field "audio.tracks[1].volume": missing)");
}

TEST(SettingsFileTest, NestedViewsOutliveTheFileTheyCameFrom) {
    std::vector<SettingsFile> tracks;
    {
        const SettingsFile file = parse(R"({"tracks": [{"volume": 0.5}]})");
        tracks = file.getObjectList("tracks");
    }
    EXPECT_FLOAT_EQ(tracks.at(0).getFloat("volume"), 0.5f);
}

TEST(SettingsFileTest, TextThatIsNotAJsonObjectIsRefused) {
    EXPECT_THAT(errorOf([] { parse("{\"a\": "); }), HasSubstr("assets/settings/level.json: not valid JSON"));
    EXPECT_THAT(errorOf([] { parse("[1, 2]"); }),
                HasSubstr("assets/settings/level.json: expected an object at the top, found array"));
}

TEST(SettingsFileTest, LoadsAFileAndNamesAMissingOne) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "settings-file-test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "knives.json";
    std::ofstream(path) << R"({"speed": 4})";
    const SettingsFile file = SettingsFile::load(path);
    EXPECT_FLOAT_EQ(file.getFloat("speed"), 4.0f);
    EXPECT_EQ(errorOf([&] { file.getFloat("turn"); }), path.generic_string() + R"(: field "turn": missing)");

    const std::filesystem::path missing = dir / "absent.json";
    EXPECT_EQ(errorOf([&] { SettingsFile::load(missing); }), missing.generic_string() + ": cannot be read");
    std::filesystem::remove_all(dir);
}

}  // namespace
