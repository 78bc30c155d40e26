/*
 * Builds the vibration and ad modules over the bare level hub, with recorders in place of the
 * haptics and ad services. Tests raise hub events and then read what the recorders or the
 * preference store received. The ad hooks also need an assets folder holding settings/ads.json, so
 * each test that builds them writes that file first, points at the shipped folder, or leaves it
 * broken on purpose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/VibrationLogic.h"
#include "common/SettingsFile.h"
#include "content/modules/AdHooks.h"
#include "content/modules/Vibration.h"
#include "monetisation/AdService.h"
#include "monetisation/AppMetricaLogic.h"
#include "monetisation/BannerLogic.h"
#include "monetisation/InitMaxSDK.h"
#include "monetisation/InterstitialsLogic.h"
#include "monetisation/Timer.h"
#include "platform/haptics/RecordingHaptics.h"
#include "support/BareHub.h"

using namespace pm::testing;
namespace fw = pm::framework;
namespace modules = GAME::Content::Modules;
using namespace GAME::Unsorted;
using pm::platform::HapticPattern;

namespace {

// Answers nothing and keeps one string per call in the order of the calls, so a test can compare a
// whole conversation with the service at once.
class RecordingAds final : public AdService {
  public:
    std::vector<std::string> requests;  // "what id [placement]"

    void startInterstitials(std::string_view id) override { note("startInterstitials", id); }
    void loadInterstitial(std::string_view id) override { note("loadInterstitial", id); }
    void showInterstitial(std::string_view id, std::string_view placement) override {
        note("showInterstitial", id, placement);
    }
    void startBanner(std::string_view id) override { note("startBanner", id); }
    void showBanner(std::string_view id) override { note("showBanner", id); }

  private:
    void note(const char* what, std::string_view id, std::string_view placement = {}) {
        std::string line = std::string(what) + " " + std::string(id);
        // Calls without a placement get no trailing space: startBanner with "banner-21c9" is
        // recorded as "startBanner banner-21c9".
        if (!placement.empty()) {
            line += ' ';
            line += placement;
        }
        requests.push_back(std::move(line));
    }
};

class HookModulesTest : public BareHubFixture {
  protected:
    pm::platform::RecordingHaptics haptics;
    RecordingAds ads;
    // An assets folder of this test's own, so test processes running side by side never share.
    const std::filesystem::path assets =
        std::filesystem::path(::testing::TempDir()) /
        ("pastamill-modules-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

    HookModulesTest() {
        // Provided under the interface types, because a lookup goes by type and the modules ask
        // for the interface, not for the recorder.
        engine.provide<pm::platform::Haptics>(&haptics);
        engine.provide<AdService>(&ads);
        // Only the folder is made here. Until a test writes ads.json, the settings file is
        // missing.
        std::filesystem::create_directories(assets / "settings");
    }
    ~HookModulesTest() override { std::filesystem::remove_all(assets); }

    void writeAdSettings(const std::string& json) {
        // The temporary stream replaces any earlier content and closes at the end of the
        // statement, so the file is complete before a builder reads it.
        std::ofstream(assets / "settings" / "ads.json") << json;
    }
    int objectsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& root : engine.roots()) n += root->name() == name;
        return n;
    }
};

TEST_F(HookModulesTest, VibrationPulsesForCutsAndFullTrucks) {
    fw::SceneObject& object = modules::buildVibration(engine);
    ASSERT_NE(object.getComponent<GAME::Audio::VibrationLogic>(), nullptr);
    level.vibrations = 1;

    level.PastaSliced.raise(nullptr);
    level.CargoFull.raise();

    // Two events and two patterns, once each. An event that pulsed twice, or both events sharing a
    // pattern, would break one of the counts.
    EXPECT_EQ(haptics.count(HapticPattern::selection), 1u);
    EXPECT_EQ(haptics.count(HapticPattern::mediumImpact), 1u);
}

TEST_F(HookModulesTest, AllFiveHooksShareOneObject) {
    writeAdSettings(R"({"adUnitId": "a", "bannerAdUnitId": "b"})");
    fw::SceneObject& hooks = modules::buildAdHooks(engine, assets);
    EXPECT_NE(hooks.getComponent<Timer>(), nullptr);
    EXPECT_NE(hooks.getComponent<InitMaxSDK>(), nullptr);
    EXPECT_NE(hooks.getComponent<InterstitialsLogic>(), nullptr);
    EXPECT_NE(hooks.getComponent<BannerLogic>(), nullptr);
    EXPECT_NE(hooks.getComponent<AppMetricaLogic>(), nullptr);
}

TEST_F(HookModulesTest, TheAdUnitIdsComeFromTheSettingsFileAndReachTheAdService) {
    writeAdSettings(R"({"adUnitId": "interstitial-7f3a", "bannerAdUnitId": "banner-21c9"})");
    fw::SceneObject& hooks = modules::buildAdHooks(engine, assets);
    EXPECT_EQ(hooks.getComponent<InterstitialsLogic>()->adUnitId, "interstitial-7f3a");
    EXPECT_EQ(hooks.getComponent<BannerLogic>()->bannerAdUnitId, "banner-21c9");

    level.TrayMoved.raise();
    // From level 3 on; showing also needs the countdown, which the hook found beside it.
    level.currentLevel = 3;
    level.ShowInterstitialVideo.raise("ad_on_replay");
    // Comparing the whole list fixes the order and rules out extra requests: each ad kind starts
    // once, with its own id, before the interstitial is shown with the placement passed to the
    // event.
    EXPECT_EQ(ads.requests, (std::vector<std::string>{
                                "startInterstitials interstitial-7f3a",
                                "startBanner banner-21c9",
                                "showInterstitial interstitial-7f3a ad_on_replay",
                            }));
}

TEST_F(HookModulesTest, StartedLevelsAreCounted) {
    writeAdSettings(R"({"adUnitId": "", "bannerAdUnitId": ""})");
    modules::buildAdHooks(engine, assets);
    level.LevelStarted.raise();
    // The default is 0, so reading 1 proves that the hook wrote the key.
    EXPECT_EQ(store.getInt("LevelCount", 0), 1);
}

TEST_F(HookModulesTest, TheShippedSettingsBuild) {
    // Reads the settings from the source tree, so an edit that breaks the real ads.json fails
    // here. The ids themselves are not compared.
    fw::SceneObject& hooks =
        modules::buildAdHooks(engine, std::filesystem::path(PM_SOURCE_DIR) / "assets");
    EXPECT_NE(hooks.getComponent<InterstitialsLogic>(), nullptr);
}

// Each row holds a settings file that must be refused and the text its error message must contain,
// so that the message leads to the file or field at fault.
struct BrokenSettingsCase {
    const char* name;
    const char* json;  // null: no file at all
    const char* named;
};

const BrokenSettingsCase kBrokenSettings[] = {
    {"missing file", nullptr, "ads.json"},
    {"missing banner id", R"({"adUnitId": "a"})", "bannerAdUnitId"},
    {"id of the wrong kind", R"({"adUnitId": 7, "bannerAdUnitId": "b"})", "adUnitId"},
};

TEST_F(HookModulesTest, BrokenSettingsStopTheBuildWithTheFileAndFieldBeforeAnythingIsMade) {
    for (const BrokenSettingsCase& c : kBrokenSettings) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's file, which the missing-file row would otherwise find.
        // Removing a file that is not there is no error.
        std::filesystem::remove(assets / "settings" / "ads.json");
        if (c.json) writeAdSettings(c.json);
        try {
            modules::buildAdHooks(engine, assets);
            // Reached only when the build succeeds. An exception of another type is not caught
            // below and fails the test by itself.
            ADD_FAILURE() << "no error";
        } catch (const GAME::Common::SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        // The count is still zero after the throw, so the builder has to read and check the
        // settings before it creates its object. Otherwise a half-built AdHooks would stay in the
        // scene.
        EXPECT_EQ(objectsNamed("AdHooks"), 0);
    }
}

}  // namespace
