/*
 * Pins down how SettingsFile turns JSON text into typed values and, above all, the wording of the
 * SettingsError messages it throws. Most tests parse an inline document under a made-up source
 * name, then read a field through errorOf, which turns the thrown error into a string that can be
 * compared. The tests of load need real files in a temporary folder, because the size and the kind
 * of a file decide whether it is read. Nested views carry the source name and the field path down
 * with them, so their errors are checked for both.
 */
#include "common/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using GAME::Common::Range;
using GAME::Common::SettingsError;
using GAME::Common::SettingsFile;
using ::testing::HasSubstr;

// Only a label for the messages: parse passes it along with the text, and the tests look for it at
// the start of each error.
constexpr const char* kSource = "assets/settings/level.json";
// Wide enough for the ordinary values read below, so a read that fails with it fails because the
// field is missing or of the wrong type, not because of its range.
constexpr Range kAny{-1e6, 1e6};

// Throws already here when the text is not a JSON object, so tests of bad text call it inside
// errorOf, while the others let such an error end the test.
SettingsFile parse(const std::string& text) {
    return SettingsFile::fromText(text, kSource);
}

// The message of the error that `read` throws, or a note that it threw none.
template <class F>
std::string errorOf(F&& read) {
    // Only SettingsError is turned into text. An exception of another type passes through and
    // fails the test, so the kind of error is checked too.
    try {
        read();
    } catch (const SettingsError& e) {
        return e.what();
    }
    // Equals none of the expected messages, so a read that wrongly succeeds shows up as an
    // ordinary mismatch.
    return "<no error>";
}

TEST(SettingsFileTest, AMissingFieldNamesTheFileAndTheField) {
    const SettingsFile file = parse(R"({"pastaSpeed": 2})");
    EXPECT_EQ(errorOf([&] { file.getFloat("sliceAbleDelay", kAny); }),
              R"(assets/settings/level.json: field "sliceAbleDelay": missing)");
}

TEST(SettingsFileTest, AMistypedFieldNamesTheFileTheFieldAndWhatWasFound) {
    // Each field breaks one rule. The tint has the right length and only its last entry is of the
    // wrong type, while in the tints the first colour is good, so the error has to point at index
    // 1.
    const SettingsFile file = parse(R"({
        "speed": "fast", "count": 1.5, "big": 3000000000, "flag": 1, "name": 3,
        "place": [1, 2], "tint": [1, 0, "x"], "tints": [[1, 0, 0], [1, 2]], "list": 4
    })");
    // The read is stored as a function so that it runs, and throws, inside errorOf and not while
    // the table is being built.
    struct Case {
        std::function<void()> read;
        std::string expected;
    };
    const std::vector<Case> cases{
        {[&] { file.getFloat("speed", kAny); },
         R"(field "speed": expected a number, found string)"},
        {[&] { file.getInt("count", kAny); },
         R"(field "count": expected an integer, found number)"},
        {[&] {
             // The range asked for goes up to 1e12, yet the message ends at 2.14748e+09, the
             // largest 32-bit int, 2147483647, in six digits. The narrower of the two limits
             // counts, so 3000000000 is refused and not wrapped round.
             file.getInt("big", Range{0, 1e12});
         },
         R"(field "big": must be from 0 to 2.14748e+09, found 3e+09)"},
        {[&] { file.getBool("flag"); }, R"(field "flag": expected true or false, found number)"},
        {[&] { file.getString("name"); }, R"(field "name": expected a string, found number)"},
        {[&] { file.getVec3("place", kAny); }, R"(field "place": expected [x, y, z], found [1,2])"},
        {[&] { file.getColor("tint"); }, R"(field "tint": expected [r, g, b] or [r, g, b, a])"},
        {[&] { file.getColorList("tints"); },
         R"(field "tints[1]": expected [r, g, b] or [r, g, b, a], found [1,2])"},
        {[&] { file.getColorList("list"); },
         R"(field "list": expected a list of colours, found number)"},
        {[&] { file.getObject("speed"); }, R"(field "speed": expected an object, found string)"},
    };
    for (const Case& c : cases) {
        const std::string message = errorOf(c.read);
        // A substring match lets a case give just the start of a message, as the tint case does by
        // stopping before what was found.
        EXPECT_THAT(message, HasSubstr(std::string(kSource) + ": " + c.expected));
    }
}

TEST(SettingsFileTest, ReadsEveryKindOfValue) {
    const SettingsFile file = parse(R"({
        "f": 2.5, "whole": 3, "i": -7, "b": true, "s": "Game", "v": [1, -2, 3.5],
        "rgb": [0.1, 0.2, 0.3], "rgba": [0.1, 0.2, 0.3, 0.4], "colours": [[1, 0, 0], [0, 1, 0, 0.5]],
        "numbers": [1, 2.5]
    })");
    EXPECT_FLOAT_EQ(file.getFloat("f", kAny), 2.5f);
    EXPECT_FLOAT_EQ(file.getFloat("whole", kAny), 3.0f);  // an integer is a number too
    EXPECT_EQ(file.getInt("i", kAny), -7);
    EXPECT_TRUE(file.getBool("b"));
    EXPECT_EQ(file.getString("s"), "Game");
    EXPECT_EQ(file.getVec3("v", kAny), glm::vec3(1.0f, -2.0f, 3.5f));
    EXPECT_EQ(file.getColor("rgb"), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));  // opaque unless told
    EXPECT_EQ(file.getColor("rgba"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    // Colours of three and four numbers may be mixed in one list: the first gets alpha 1 filled
    // in, the second keeps its own 0.5.
    EXPECT_EQ(file.getColorList("colours"),
              (std::vector<glm::vec4>{{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.5f}}));
    EXPECT_EQ(file.getFloatList("numbers", kAny), (std::vector<float>{1.0f, 2.5f}));
    // Asking with has is the way to test for an optional field, since it answers false where a
    // getter would throw.
    EXPECT_TRUE(file.has("f"));
    EXPECT_FALSE(file.has("g"));
}

// A number outside its field's range, including one too large for a float (1e39 would read
// as infinity), is refused with the field, the range and the number.
TEST(SettingsFileTest, NumbersOutsideTheirRangeAreRefused) {
    // Even 1e39 and -1e39 fit in a double, so the text parses and each refusal comes from the
    // getter that knows the range.
    const SettingsFile file = parse(R"({
        "knife": [0, -1e39, 0], "delay": 1e30, "size": -10, "speed": 1e39, "count": 61,
        "tint": [0.5, 1.5, 0], "tints": [[0, 0, 0], [0, 0, 0, -0.5]], "list": [1, 2, 1e38],
        "edge": 60, "low": 0
    })");
    struct Case {
        std::function<void()> read;
        std::string expected;
    };
    const Range area{-500, 500};
    const Range minute{0, 60};
    const std::vector<Case> cases{
        {[&] { file.getVec3("knife", area); },
         R"(field "knife[1]": must be from -500 to 500, found -1e+39)"},
        {[&] { file.getFloat("delay", minute); },
         R"(field "delay": must be from 0 to 60, found 1e+30)"},
        {[&] {
             file.getFloat("size", Range{0, 10});
         },
         R"(field "size": must be from 0 to 10, found -10)"},
        {[&] {
             // The range asked for is wider than a float can hold, so the message shows the
             // float's own limits instead. The value 1e39 lies inside the range asked for and is
             // still refused.
             file.getFloat("speed", Range{-1e300, 1e300});
         },
         R"(field "speed": must be from -3.40282e+38 to 3.40282e+38, found 1e+39)"},
        {[&] { file.getInt("count", minute); }, R"(field "count": must be from 0 to 60, found 61)"},
        {[&] { file.getColor("tint"); }, R"(field "tint[1]": must be from 0 to 1, found 1.5)"},
        {[&] { file.getColorList("tints"); },
         R"(field "tints[1][3]": must be from 0 to 1, found -0.5)"},
        {[&] {
             file.getFloatList("list", Range{0, 100});
         },
         R"(field "list[2]": must be from 0 to 100, found 1e+38)"},
    };
    for (const Case& c : cases) {
        // The whole message is compared here, so the index path, both limits and the number's
        // format are all fixed.
        EXPECT_EQ(errorOf(c.read), std::string(kSource) + ": " + c.expected);
    }
    // Both ends belong to the range.
    EXPECT_FLOAT_EQ(file.getFloat("edge", minute), 60.0f);
    // The low end is tested by itself, because a check that took zero for an unset value would
    // pass the 60 above and fail here.
    EXPECT_FLOAT_EQ(file.getFloat("low", minute), 0.0f);
}

// A number beyond even a double is refused by the parser; the message still names the field.
TEST(SettingsFileTest, ANumberBeyondAnyRangeNamesTheFileAndTheField) {
    // 1e400 is past the largest double, about 1.8e308, so the error comes out of parse itself,
    // before any getter runs. That is why parse is called inside the lambda.
    EXPECT_EQ(errorOf([] { parse(R"({"pastaSpeed": 1, "sliceAbleDelay": 1e400})"); }),
              std::string(kSource) +
                  R"(: field "sliceAbleDelay": the number 1e400 is beyond the range of numbers)");
    // The path follows the nesting with indexes from zero: in [0, [1, -1e400]] the inner list is
    // entry 1, and the number is entry 1 of that, giving knife[1][1].
    EXPECT_EQ(errorOf([] { parse(R"({"a": {"knife": [0, [1, -1e400]]}})"); }),
              std::string(kSource) +
                  R"(: field "a.knife[1][1]": the number -1e400 is beyond the range of numbers)");
    // The missing comma is noticed after entry 0, where entry 1 would follow, hence b[1]. The text
    // after the colon is left open.
    EXPECT_THAT(errorOf([] { parse(R"({"a": 1, "b": [1 2]})"); }),
                HasSubstr(std::string(kSource) + R"(: not valid JSON at field "b[1]": )"));
}

// What was found is quoted only while it is short: a deep nest of lists is described, since
// printing it would recurse as deep as it goes.
TEST(SettingsFileTest, ADeepNestWhereNumbersBelongIsDescribedNotPrinted) {
    // The outermost list holds one value, the next list, so the message counts 1 however deep the
    // nest goes. Parsing has to survive the 100000 levels as well, since parse runs outside
    // errorOf.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const SettingsFile file =
        parse(R"({"place": )" + deep + R"(, "tint": [1, 1, 1, 1, 1, 1, 1, 1, 1]})");
    EXPECT_EQ(
        errorOf([&] { file.getVec3("place", kAny); }),
        std::string(kSource) + R"(: field "place": expected [x, y, z], found a list of 1 values)");
    // A flat list can be too long to quote too: nine values are counted, while the two of [1,2] in
    // the mistyped test are printed.
    EXPECT_THAT(errorOf([&] { file.getColor("tint"); }), HasSubstr("found a list of 9 values"));
}

TEST(SettingsFileTest, NestedFieldsAreNamedByTheirWholePath) {
    // The second track has no volume, so reading it must fail with the index 1 in the path, though
    // the view being read is two steps away from the file.
    const SettingsFile file = parse(R"({"audio": {"tracks": [{"volume": 1}, {"clip": "a"}]}})");
    const SettingsFile audio = file.getObject("audio");
    const auto tracks = audio.getObjectList("tracks");
    // Stops the test on a wrong count, since the next lines index both entries.
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_FLOAT_EQ(tracks[0].getFloat("volume", kAny), 1.0f);
    EXPECT_EQ(errorOf([&] { tracks[1].getFloat("volume", kAny); }),
              R"(assets/settings/level.json: field "audio.tracks[1].volume": missing)");
}

TEST(SettingsFileTest, NestedViewsOutliveTheFileTheyCameFrom) {
    // Declared outside the inner block, so the views are still there when the file they were taken
    // from has been destroyed.
    std::vector<SettingsFile> tracks;
    {
        const SettingsFile file = parse(R"({"tracks": [{"volume": 0.5}]})");
        tracks = file.getObjectList("tracks");
    }
    // Works only if a view shares ownership of the parsed data, or has its own copy, and does not
    // merely point into the file.
    EXPECT_FLOAT_EQ(tracks.at(0).getFloat("volume", kAny), 0.5f);
}

TEST(SettingsFileTest, TextThatIsNotAJsonObjectIsRefused) {
    EXPECT_THAT(errorOf([] { parse("{\"a\": "); }),
                HasSubstr("assets/settings/level.json: not valid JSON"));
    // This text is valid JSON, but fields are looked up by name, so a list at the top is refused
    // when parsed and not at the first read.
    EXPECT_THAT(
        errorOf([] { parse("[1, 2]"); }),
        HasSubstr("assets/settings/level.json: expected an object at the top, found array"));
}

TEST(SettingsFileTest, LoadsAFileAndNamesAMissingOne) {
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "settings-file-test";
    // Does not fail when the folder is left over from an earlier run.
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "knives.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before load opens it.
    std::ofstream(path) << R"({"speed": 4})";
    const SettingsFile file = SettingsFile::load(path);
    EXPECT_FLOAT_EQ(file.getFloat("speed", kAny), 4.0f);
    // After load the path itself is the source name, written with forward slashes as
    // generic_string gives it.
    EXPECT_EQ(errorOf([&] { file.getFloat("turn", kAny); }),
              path.generic_string() + R"(: field "turn": missing)");

    const std::filesystem::path missing = dir / "absent.json";
    EXPECT_EQ(errorOf([&] { SettingsFile::load(missing); }),
              missing.generic_string() + ": cannot be read");

    // A file far larger than any settings file is refused before it is read.
    const std::filesystem::path huge = dir / "huge.json";
    std::ofstream(huge) << "{";
    // One byte over the limit, 65536 + 1 = 65537, tests the exact edge. The content is not valid
    // JSON either, so a load that parsed first would give another message.
    std::filesystem::resize_file(huge, SettingsFile::kMaxFileBytes + 1);
    EXPECT_EQ(errorOf([&] { SettingsFile::load(huge); }),
              huge.generic_string() +
                  ": is 65537 bytes, more than the 65536 a settings file may have");
    std::filesystem::remove_all(dir);
}

// Opening a pipe would wait for a writer forever, and a device can be read without end.
TEST(SettingsFileTest, APipeADeviceOrAFolderIsRefusedWithoutReadingIt) {
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "settings-file-special-test";
    // mkfifo and create_symlink fail when their path already exists, so whatever an interrupted
    // run left behind has to go first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path pipe = dir / "level.json";
    // An assertion, because without the pipe load would be tried on a path that does not exist,
    // which is another case.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path endless = dir / "knives.json";
    // The link itself is harmless to open; it is the kind of its target that has to be checked, so
    // the link must be followed.
    std::filesystem::create_symlink("/dev/zero", endless);
    const std::filesystem::path folder = dir / "themes.json";
    std::filesystem::create_directory(folder);
    for (const auto& path : {pipe, endless, folder}) {
        EXPECT_EQ(errorOf([&] { SettingsFile::load(path); }),
                  path.generic_string() + ": cannot be read (not a file)");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
