// The settings assets and pictures as shipped, and what start-up says when one is missing or
// broken: an error that names the file and, for a bad value, the field.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/ColorFunctions.h"
#include "common/SettingsFile.h"
#include "content/GameAssets.h"
#include "content/GameContent.h"
#include "content/WorldLayout.h"
#include "content/templates/KnifeParts.h"
#include "framework/core/Engine.h"
#include "platform/render/ImageFile.h"

namespace pm::testing {
namespace {

namespace fs = std::filesystem;
using GAME::Common::SettingsError;
using ::testing::HasSubstr;

// A copy of the shipped assets that a case may break.
class AssetsCopy {
  public:
    // The process id in the name keeps test processes running side by side apart. Within one
    // process each copy uses the same path, so only one may exist at a time. Whatever an earlier
    // run left under that name is cleared first.
    AssetsCopy()
        : root_(fs::temp_directory_path() / ("pastamill-assets-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::copy(GAME::Content::assetsDirectory(), root_, fs::copy_options::recursive);
    }
    ~AssetsCopy() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

    // Reads the whole file, lets the caller change the parsed value and writes it back. The
    // reading stream is a temporary that closes at the end of its statement, before the same path
    // is opened for writing.
    void editJson(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
        const fs::path path = root_ / "settings" / file;
        nlohmann::json j;
        std::ifstream(path) >> j;
        edit(j);
        std::ofstream(path) << j.dump(2);
    }
    // Replaces the first `from` in the file's text by `to`.
    void editText(const std::string& file, const std::string& from, const std::string& to) const {
        // Works on the raw text, for values that a parsed document cannot carry. The text sought
        // must be present exactly as written, spaces included; otherwise find gives npos and
        // replace throws std::out_of_range.
        const fs::path path = root_ / "settings" / file;
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        std::string s = text.str();
        s.replace(s.find(from), from.size(), to);
        std::ofstream(path) << s;
    }

  private:
    fs::path root_;
};

// Registers the scenes in a fresh engine and turns a SettingsError into its message. An exception
// of another type passes through and fails the test.
std::string startUpError(const fs::path& assets) {
    pm::framework::Engine engine;
    try {
        GAME::Content::registerScenes(engine, assets);
    } catch (const SettingsError& e) {
        return e.what();
    }
    // Start-up went through; the empty text contains none of the expected messages, so a broken
    // asset that is accepted fails its case.
    return "";
}

// One way to break the assets. The field what becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct BrokenAsset {
    const char* what;
    std::function<void(const AssetsCopy&)> breakIt;
    // Matched as a substring, so a case may stop after the field's name and leave the rest of the
    // wording open.
    std::string expected;  // in the message
};

class ContentBrokenAssetTest : public ::testing::TestWithParam<BrokenAsset> {};

TEST_P(ContentBrokenAssetTest, StopsStartUpNamingTheFileAndTheField) {
    // A new copy for each case, so the damage done by one does not reach the next. It must outlive
    // the start-up below, which reads from it.
    AssetsCopy assets;
    GetParam().breakIt(assets);
    const std::string message = startUpError(assets.root());
    EXPECT_THAT(message, HasSubstr(GetParam().expected));
}

// Each case damages one thing in otherwise shipped assets, so the message can be traced to that
// change. The cases run from missing files through wrong types and missing fields to values out of
// range, and end with the pictures.
INSTANTIATE_TEST_SUITE_P(
    Content, ContentBrokenAssetTest,
    ::testing::Values(
        BrokenAsset{"LevelSettingsMissing",
                    [](const AssetsCopy& a) { fs::remove(a.root() / "settings" / "level.json"); },
                    "settings/level.json: cannot be read"},
        BrokenAsset{"KnivesSettingsMissing",
                    [](const AssetsCopy& a) { fs::remove(a.root() / "settings" / "knives.json"); },
                    "settings/knives.json: cannot be read"},
        BrokenAsset{"ThemesMissing",
                    [](const AssetsCopy& a) { fs::remove(a.root() / "settings" / "themes.json"); },
                    "settings/themes.json: cannot be read"},
        BrokenAsset{"AdsMissing",
                    [](const AssetsCopy& a) { fs::remove(a.root() / "settings" / "ads.json"); },
                    "settings/ads.json: cannot be read"},
        BrokenAsset{"SpeedNotANumber",
                    [](const AssetsCopy& a) {
                        a.editJson("level.json", [](auto& j) { j["pastaSpeed"] = "fast"; });
                    },
                    "settings/level.json: field \"pastaSpeed\": expected a number"},
        BrokenAsset{"FieldMissing",
                    [](const AssetsCopy& a) {
                        a.editJson("level.json", [](auto& j) { j.erase("targetCargoNum"); });
                    },
                    "settings/level.json: field \"targetCargoNum\": missing"},
        BrokenAsset{"TruckShareOfOnePart",
                    [](const AssetsCopy& a) {
                        a.editJson("level.json", [](auto& j) { j["progressPastaPartsNum"] = 1; });
                    },
                    "settings/level.json: field \"progressPastaPartsNum\""},
        BrokenAsset{"SheetsNeverComeOut",
                    [](const AssetsCopy& a) {
                        a.editJson("level.json", [](auto& j) { j["maxPastaDistance"] = 5; });
                    },
                    "settings/level.json: field \"maxPastaDistance\""},
        BrokenAsset{"ThemeWithoutMachineColour",
                    [](const AssetsCopy& a) {
                        // Drops one colour so that the list no longer covers the themes; the
                        // shipped assets are held to at least as many foundation colours as back
                        // colours in the last test.
                        a.editJson("themes.json", [](auto& j) { j["foundationColors"].erase(0); });
                    },
                    "settings/themes.json: field \"foundationColors\""},
        BrokenAsset{"KnifeRunningBackwards",
                    [](const AssetsCopy& a) {
                        // The edit moves the end position, but the error names the start position:
                        // the fault lies in how the two relate, and it is reported under one of
                        // them.
                        a.editJson("knives.json",
                                   [](auto& j) { j["verticalKnifeEndPosition"][0] = -50; });
                    },
                    "settings/knives.json: field \"verticalKnifePosition\""},
        BrokenAsset{
            "KnifeFarOutside",
            [](const AssetsCopy& a) {
                // The number fits a double but lies past the largest float, about 3.4e38. The
                // message must still be the one about the range, with the component's index.
                a.editJson("knives.json", [](auto& j) { j["horizontalKnifePosition"][0] = -1e39; });
            },
            "settings/knives.json: field \"horizontalKnifePosition[0]\": must be from -500 to 500"},
        BrokenAsset{
            "TruckFarOutside",
            [](const AssetsCopy& a) {
                a.editJson("level.json", [](auto& j) { j["cargoStartPosition"][0] = 1e39; });
            },
            "settings/level.json: field \"cargoStartPosition[0]\": must be from -500 to 500"},
        BrokenAsset{"SliceDelayOfYears",
                    [](const AssetsCopy& a) {
                        a.editJson("level.json", [](auto& j) { j["sliceAbleDelay"] = 1e30; });
                    },
                    "settings/level.json: field \"sliceAbleDelay\": must be from 0 to 60"},
        BrokenAsset{"ImpulseOutOfTheWorld",
                    [](const AssetsCopy& a) {
                        // Unlike 1e39 this still fits a float, so only the field's own range can
                        // turn it away.
                        a.editJson("level.json", [](auto& j) { j["pastaPartImpulse"][2] = 1e38; });
                    },
                    "settings/level.json: field \"pastaPartImpulse[2]\": must be from"},
        BrokenAsset{"NegativePartSize",
                    [](const AssetsCopy& a) {
                        // Only the sign is wrong, since 10 itself is the upper end of the range.
                        a.editJson("level.json",
                                   [](auto& j) { j["pastaPartSizeMultiplier"] = -10; });
                    },
                    "settings/level.json: field \"pastaPartSizeMultiplier\": must be from 0 to 10"},
        BrokenAsset{
            "NumberBeyondADouble",
            [](const AssetsCopy& a) {
                // The largest double is about 1.8e308, so a parsed value cannot hold 1e400 and the
                // text has to be changed instead. The message quotes the number as the file has
                // it.
                a.editText("level.json", "\"pastaSpeed\": 1", "\"pastaSpeed\": 1e400");
            },
            "settings/level.json: field \"pastaSpeed\": the number 1e400 is beyond the range"},
        BrokenAsset{"ColourAboveOne",
                    [](const AssetsCopy& a) {
                        // Indices count from zero, so this is the second channel of the fourth
                        // colour, and the message must give both.
                        a.editJson("themes.json", [](auto& j) { j["backColors"][3][1] = 2; });
                    },
                    "settings/themes.json: field \"backColors[3][1]\": must be from 0 to 1"},
        BrokenAsset{"PictureMissing",
                    [](const AssetsCopy& a) { fs::remove(a.root() / "pictures" / "Steak.png"); },
                    "pictures/Steak.png"},
        BrokenAsset{"PictureTooWide",
                    [](const AssetsCopy& a) {
                        // One pixel too wide and just within the height, so the width alone must
                        // be enough to refuse it.
                        pm::platform::ImageFile::savePng(
                            pm::platform::Image(16, 15, {255, 255, 255, 255}),
                            a.root() / "pictures" / "Candy.png");
                    },
                    "pictures/Candy.png: the picture is 16 x 15 pixels, larger than 15 x 15"}),
    [](const ::testing::TestParamInfo<BrokenAsset>& info) { return std::string(info.param.what); });

// Loads the assets without breaking them and checks relations between values that have to fit
// together, across the settings files and the layout constants. Change a setting or a constant and
// this test tells whether the others still match. The factor 20 in the first check keeps the
// largest part below a twentieth of progressPastaPartsNum.
TEST(ContentAssetsTest, ShippedSettingsMakeAPlayableLevel) {
    const GAME::Content::GameAssets assets =
        GAME::Content::loadGameAssets(GAME::Content::assetsDirectory());
    // A reference into assets, which therefore has to stay alive for the whole test.
    const GAME::Level::LevelSettings& s = *assets.level;
    namespace L = GAME::Content::Layout;

    // One part's share stays far below a truck's, so no single part fills a truck.
    EXPECT_LT(20.0f * GAME::Content::largestPartShare(s),
              static_cast<float>(s.progressPastaPartsNum));
    EXPECT_GE(s.targetCargoNum, 1);
    EXPECT_LE(s.minPastaPartTorqueImpulseX, s.maxPastaPartTorqueImpulseX);

    // Sheets come out past the knives' blade, so the blade reaches them and cuts have length.
    const float bladeFront = L::kKnifeZ + GAME::Content::KnifeParts::kZoneDepth * 0.5f;
    // Leaves more than 2 units between the furthest sheet position and the front of the blade.
    EXPECT_LT(s.maxPastaDistance, bladeFront - 2.0f);
    // Even after pastaPartDeltaZOffset is taken off, a sheet must start in front of the blade.
    EXPECT_GT(s.pastaSpawnZOffset - bladeFront - s.pastaPartDeltaZOffset, 0.0f);
    // The blade's front was worked out from one z value, so the two checks above hold for all
    // three knives only if each of them stands at that z.
    for (const glm::vec3& p :
         {assets.knives->horizontalKnifePosition, assets.knives->verticalKnifePosition,
          assets.knives->diagonalKnifePosition}) {
        EXPECT_FLOAT_EQ(p.z, L::kKnifeZ);
    }

    // Trucks load under the grid, on the ground in their lane, and come and go off screen.
    EXPECT_FLOAT_EQ(s.cargoPosition.x, L::kGridCentre.x);
    for (const glm::vec3& p : {s.cargoPosition, s.cargoStartPosition, s.cargoEndPosition}) {
        EXPECT_FLOAT_EQ(p.y, L::kGroundY);
        EXPECT_FLOAT_EQ(p.z, L::kTruckLaneZ);
    }
    // Trucks arrive from the negative x side and leave on the positive one, with more than 150
    // units on either side of the loading place.
    EXPECT_LT(s.cargoStartPosition.x, s.cargoPosition.x - 150.0f);
    EXPECT_GT(s.cargoEndPosition.x, s.cargoPosition.x + 150.0f);

    // Enough themes to vary; every truck colour keeps its darker trim a colour.
    ASSERT_GE(assets.themes.backColors.size(), 6u);
    // The other two lists may be longer than backColors but not shorter, so an index that is valid
    // for backColors is valid in them too.
    EXPECT_GE(assets.themes.foundationColors.size(), assets.themes.backColors.size());
    EXPECT_GE(assets.themes.cargoColors.size(), assets.themes.backColors.size());
    for (const glm::vec4& c : assets.themes.cargoColors)
        EXPECT_GT(GAME::Common::brightness(c), 0.3f);
}

}  // namespace
}  // namespace pm::testing
