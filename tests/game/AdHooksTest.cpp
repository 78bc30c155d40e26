#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/SettingsFile.h"
#include "framework/data/PrefsKeys.h"
#include "monetisation/AdService.h"
#include "monetisation/AdSettingsFile.h"
#include "monetisation/AnalyticsService.h"
#include "monetisation/AppMetricaLogic.h"
#include "monetisation/BannerLogic.h"
#include "monetisation/InitMaxSDK.h"
#include "monetisation/InterstitialsLogic.h"
#include "monetisation/Timer.h"
#include "platform/core/AppFacts.h"
#include "platform/core/ScopedLogCapture.h"
#include "support/BareHub.h"

using namespace pm::testing;
namespace fw = pm::framework;
using namespace GAME::Unsorted;

namespace {

// Keeps every request with the scaled time it came at.
class RecordingAdService final : public AdService {
  public:
    // One call: the name of the service method, its arguments and the engine's scaled time when it
    // was made. The placement stays empty for methods that have none.
    struct Request {
        std::string what;
        std::string adUnitId;
        std::string placement;
        double at;
    };
    explicit RecordingAdService(fw::Engine& engine) : engine_(engine) {}
    std::vector<Request> requests;

    // The requests are only noted and no callback ever follows, so the tests have to report loads,
    // failures and clicks to the hooks themselves.
    void startInterstitials(std::string_view id) override { note("startInterstitials", id); }
    void loadInterstitial(std::string_view id) override { note("loadInterstitial", id); }
    void showInterstitial(std::string_view id, std::string_view placement) override {
        note("showInterstitial", id, placement);
    }
    void startBanner(std::string_view id) override { note("startBanner", id); }
    void showBanner(std::string_view id) override { note("showBanner", id); }

    // Gives the calls of one method in the order they came, as copies, so the result stays good
    // while later frames add to the list.
    std::vector<Request> of(const std::string& what) const {
        std::vector<Request> out;
        for (const auto& r : requests)
            if (r.what == what) out.push_back(r);
        return out;
    }

  private:
    void note(const char* what, std::string_view id, std::string_view placement = "") {
        // The arguments are views that need not outlive the call, so their text is copied into
        // strings.
        requests.push_back({what, std::string(id), std::string(placement), engine_.time().time});
    }
    fw::Engine& engine_;
};

// Keeps the reports of adverts in order, with the texts copied for the same reason as in the
// advert recorder.
struct RecordingAnalytics final : AnalyticsService {
    struct Report {
        VideoAdStage stage;
        std::string adType, placement, result;
        bool connected;
    };
    std::vector<Report> reports;
    void videoAd(VideoAdStage stage, std::string_view adType, std::string_view placement,
                 std::string_view result, bool connected) override {
        reports.push_back(
            {stage, std::string(adType), std::string(placement), std::string(result), connected});
    }
};

class AdHooksTest : public BareHubFixture {
  protected:
    RecordingAdService ads{engine};
    RecordingAnalytics analytics;
    // The lambda below reads this member anew at every internet check, so a test can cut the
    // connection between two callbacks.
    bool online = true;
    pm::platform::AppFacts facts{"Pastamill", pm::platform::AppPlatform::android,
                                 [this] { return online; }};
    // These stay null until build(). The objects belong to the engine, and timer remains null when
    // the scene is built without one.
    InterstitialsLogic* interstitials = nullptr;
    BannerLogic* banner = nullptr;
    AppMetricaLogic* metrica = nullptr;
    Timer* timer = nullptr;

    // Provides the services before any hook exists, so the components can find them from the
    // moment build() adds them.
    AdHooksTest() {
        engine.provide<AdService>(&ads);
        engine.provide<AnalyticsService>(&analytics);
        engine.provide<pm::platform::AppFacts>(&facts);
    }

    // Puts all hooks on one object within a single construction scope and sets the unit
    // identifiers before the scope closes. The timer can be left out because showing an
    // interstitial depends on there being one.
    void build(bool withTimer = true) {
        fw::Engine::ConstructionScope scope(engine);
        fw::SceneObject& hooks = engine.createObject("Ads");
        if (withTimer) timer = &hooks.addComponent<Timer>();
        hooks.addComponent<InitMaxSDK>();
        interstitials = &hooks.addComponent<InterstitialsLogic>();
        interstitials->adUnitId = "interstitial-unit";
        banner = &hooks.addComponent<BannerLogic>();
        banner->bannerAdUnitId = "banner-unit";
        metrica = &hooks.addComponent<AppMetricaLogic>();
    }

    // Reports a failed load and runs frames until the retried load comes: the delay in scaled
    // seconds.
    double loadDelayAfterFailure() {
        const double failedAt = engine.time().time;
        // Counting the loads first makes the loop wait for a new one, however many retries the
        // test has already been through.
        const std::size_t before = ads.of("loadInterstitial").size();
        interstitials->OnInterstitialFailedEvent("interstitial-unit", 204);
        while (ads.of("loadInterstitial").size() == before) {
            frame();
            // The longest delay is 64 s, so 100 s without a load means that none will come. The -1
            // then fails the caller's lower bound, where an endless loop would hang the test.
            if (engine.time().time - failedAt > 100.0) return -1.0;
        }
        // The time comes from the recorded request, as the clock may have moved on since the load
        // was asked for.
        return ads.of("loadInterstitial").back().at - failedAt;
    }
};

// The event is raised once on each of levels 1 to 4, and only 3 and 4 may lead to a request. No
// frame runs in between, so the show must come straight from the event and does not wait for the
// countdown.
TEST_F(AdHooksTest, NoInterstitialIsRequestedBeforeLevelThree) {
    build();
    for (int levelNumber : {1, 2, 3, 4}) {
        level.currentLevel = levelNumber;
        level.ShowInterstitialVideo.raise("ad_on_replay");
    }
    const auto shows = ads.of("showInterstitial");
    ASSERT_EQ(shows.size(), 2u);
    for (const auto& s : shows) {
        EXPECT_EQ(s.adUnitId, "interstitial-unit");
        EXPECT_EQ(s.placement, "ad_on_replay");
    }
}

TEST_F(AdHooksTest, WithoutATimerInTheSceneNoInterstitialIsShown) {
    build(false);
    // Level 5 is past the level limit, so the missing timer is the only thing that can hold the
    // advert back.
    level.currentLevel = 5;
    level.ShowInterstitialVideo.raise("ad_on_replay");
    EXPECT_TRUE(ads.of("showInterstitial").empty());
}

TEST_F(AdHooksTest, TheTraysArrivalStartsInterstitialsAndBanner) {
    build();
    level.TrayMoved.raise();
    // Exactly two requests in this order: the arrival starts both kinds but does not load or show
    // anything by itself.
    ASSERT_EQ(ads.requests.size(), 2u);
    EXPECT_EQ(ads.requests[0].what, "startInterstitials");
    EXPECT_EQ(ads.requests[0].adUnitId, "interstitial-unit");
    EXPECT_EQ(ads.requests[1].what, "startBanner");
    EXPECT_EQ(ads.requests[1].adUnitId, "banner-unit");
}

TEST_F(AdHooksTest, FailedLoadsAreRetriedAfterDoublingDelaysUpToSixtyFourSeconds) {
    build();
    // One frame is 0.04 scaled seconds: the load comes in the first frame past its delay.
    const std::vector<double> series{2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < series.size(); ++i) {
        const double delay = loadDelayAfterFailure();
        // The small allowance below covers rounding in the summed frame times. Above, a load may
        // be late by less than one frame.
        EXPECT_GE(delay, series[i] - 1e-4) << "failure " << i + 1;
        EXPECT_LT(delay, series[i] + kScaledFrame) << "failure " << i + 1;
        // The attempt count goes on rising past 6, although the delay stays at 64 s from there on.
        EXPECT_EQ(interstitials->retryAttempt, static_cast<int>(i + 1));
    }
    // A successful load sets the count back to 0, so the next failure waits 2 s again and not 64.
    interstitials->OnInterstitialLoadedEvent("interstitial-unit");
    EXPECT_EQ(interstitials->retryAttempt, 0);
    const double restart = loadDelayAfterFailure();
    EXPECT_GE(restart, 2.0 - 1e-4);
    EXPECT_LT(restart, 2.0 + kScaledFrame);
}

// The cap applies to the exponent: attempt 6 gives 64 and so does 40, where 2 to the 40th would be
// over a trillion seconds. Powers of two are exact in a float, so the comparison needs no
// tolerance.
TEST_F(AdHooksTest, TheRetryDelayIsTwoToTheCappedAttempt) {
    const std::vector<std::pair<int, float>> table{{1, 2.0f},  {2, 4.0f},  {3, 8.0f},  {4, 16.0f},
                                                   {5, 32.0f}, {6, 64.0f}, {7, 64.0f}, {40, 64.0f}};
    for (const auto& [attempt, delay] : table)
        EXPECT_EQ(InterstitialsLogic::RetryDelay(attempt), delay) << attempt;
}

TEST_F(AdHooksTest, APendingRetryEndsWithItsScene) {
    build();
    interstitials->OnInterstitialFailedEvent("interstitial-unit", 1);
    interstitials->sceneObject().setActive(false);
    // Three seconds are well past the first delay of 2 s, so a retry that survived the
    // deactivation would show up.
    runScaled(3.0);
    EXPECT_TRUE(ads.of("loadInterstitial").empty());
}

// A click sets the flag and the next display clears it, so a click on one advert is not counted
// for the following one.
TEST_F(AdHooksTest, DisplayAndClickCallbacksKeepTheFlagAndLog) {
    build();
    pm::platform::ScopedLogCapture log;
    interstitials->OnInterstitialClickedEvent("interstitial-unit");
    EXPECT_TRUE(interstitials->adsClicked());
    interstitials->OnInterstitialDisplayedEvent("interstitial-unit");
    EXPECT_FALSE(interstitials->adsClicked());
    interstitials->InterstitialFailedToDisplayEvent("interstitial-unit", 3);
    // The whole list is compared, so the failed display must not add a line at the info level.
    EXPECT_EQ(log.texts(pm::platform::LogLevel::info),
              (std::vector<std::string>{"Interstitial clicked", "Interstitial displayed"}));
}

// The connection is checked when each callback arrives: it is down for the dismissal and up again
// for the banner. The click turns the interstitial's result into "clicked", while the banner
// reports "watched". BannerLoaded is given no placement, yet its report carries the same one as
// the interstitial.
TEST_F(AdHooksTest, TheEndOfAnAdvertIsReportedWithTheInternetCheck) {
    build();
    level.currentLevel = 3;
    level.ShowInterstitialVideo.raise("ad_on_replay");
    interstitials->OnInterstitialClickedEvent("interstitial-unit");
    online = false;
    interstitials->OnInterstitialDismissedEvent("interstitial-unit");
    online = true;
    banner->BannerLoaded("banner");
    ASSERT_EQ(analytics.reports.size(), 2u);
    EXPECT_EQ(analytics.reports[0].adType, "interstitial");
    EXPECT_EQ(analytics.reports[0].placement, "ad_on_replay");
    EXPECT_EQ(analytics.reports[0].result, "clicked");
    EXPECT_FALSE(analytics.reports[0].connected);
    EXPECT_EQ(analytics.reports[1].adType, "banner");
    EXPECT_EQ(analytics.reports[1].placement, "ad_on_replay");
    EXPECT_EQ(analytics.reports[1].result, "watched");
    EXPECT_TRUE(analytics.reports[1].connected);
    EXPECT_TRUE(interstitials->CheckInternet());
    EXPECT_TRUE(banner->CheckInternet());
}

// The key is missing at first, so counting has to start from nothing. The store is read right
// after each event with no frame between, so every start must be written at once.
TEST_F(AdHooksTest, EveryLevelStartedAddsOneToTheStoredLevelCount) {
    build();
    ASSERT_FALSE(store.hasKey(GAME::Global::PrefsKeys::LevelCount));
    level.LevelStarted.raise();
    EXPECT_EQ(store.getInt(GAME::Global::PrefsKeys::LevelCount), 1);
    level.LevelStarted.raise();
    level.LevelStarted.raise();
    EXPECT_EQ(level.levelCount, 3);
    EXPECT_EQ(store.getInt(GAME::Global::PrefsKeys::LevelCount), 3);
    level.LevelEnd.raise(true);  // nothing to count
    EXPECT_EQ(store.getInt(GAME::Global::PrefsKeys::LevelCount), 3);
}

TEST_F(AdHooksTest, TheLevelCountStaysAtTheLargestIntRatherThanWrapping) {
    build();
    // One below the limit: the first start reaches the largest int and the second must leave it
    // there. Signed overflow is undefined in C++, so the limit has to be tested before adding.
    level.levelCount = std::numeric_limits<int>::max() - 1;
    level.LevelStarted.raise();
    level.LevelStarted.raise();
    EXPECT_EQ(level.levelCount, std::numeric_limits<int>::max());
    EXPECT_EQ(store.getInt(GAME::Global::PrefsKeys::LevelCount), std::numeric_limits<int>::max());
}

TEST_F(AdHooksTest, TheTimerCountsDownFromEightyAndStopsBelowZero) {
    build();
    frame();
    EXPECT_NEAR(timer->timerCount(), 80.0f - kScaledFrame, 1e-4f);
    // About 0.96 s are left after this, and the next 2 s carry the count through zero.
    runScaled(79.0);
    EXPECT_GT(timer->timerCount(), 0.0f);
    runScaled(2.0);
    const float stopped = timer->timerCount();
    EXPECT_LT(stopped, 0.0f);
    // The countdown ends in the first frame that takes it below zero, so it can be at most one
    // frame's time under.
    EXPECT_GT(stopped, -kScaledFrame - 1e-4f);
    runScaled(5.0);
    // Exact equality, because a stopped timer must not change at all.
    EXPECT_EQ(timer->timerCount(), stopped);
}

TEST_F(AdHooksTest, WithoutServicesTheHooksDoNothing) {
    fw::Engine bare;
    // Level 9 with a timer present would allow an advert, so nothing but the missing services
    // keeps the hooks quiet.
    bare.createObject("Level").addComponent<GAME::Level::LevelFeature>().currentLevel = 9;
    fw::SceneObject& o = bare.createObject("Ads");
    o.addComponent<Timer>();
    auto& logic = o.addComponent<InterstitialsLogic>();
    auto& b = o.addComponent<BannerLogic>();
    auto* hub = bare.find<GAME::Level::LevelFeature>();
    hub->TrayMoved.raise();
    hub->ShowInterstitialVideo.raise("ad_on_replay");
    logic.OnInterstitialFailedEvent("", 1);
    logic.OnInterstitialDismissedEvent("");
    b.BannerLoaded("");
    b.ShowBanner();
    // Sixty frames of 0.05 s let the 2 s retry come due while there is no service to ask for a
    // load.
    for (int i = 0; i < 60; ++i) bare.frame(0.05f);
    // With no AppFacts to ask, the check must answer that there is no connection.
    EXPECT_FALSE(logic.CheckInternet());
    // The failure is still counted, as the counting does not depend on a service.
    EXPECT_EQ(logic.retryAttempt, 1);
}

TEST(AdSettingsTest, TheShippedFileGivesBothUnitIdentifiers) {
    // The path starts from the source directory set at build time, so the test does not depend on
    // where it is run.
    const AdSettings s = loadAdSettings(std::string(PM_SOURCE_DIR) + "/assets/settings/ads.json");
    EXPECT_EQ(s.adUnitId, "");
    EXPECT_EQ(s.bannerAdUnitId, "");
}

TEST(AdSettingsTest, AMissingFieldNamesTheFileAndTheField) {
    // The text is parsed directly and the name serves for messages only, so no such file has to
    // exist.
    const auto file = GAME::Common::SettingsFile::fromText(R"({"adUnitId": "a"})", "ads.json");
    try {
        readAdSettings(file);
        // Reached only if nothing was thrown, which would otherwise let the test pass without
        // looking at the message.
        FAIL() << "expected a settings error";
    } catch (const GAME::Common::SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("ads.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("bannerAdUnitId"), std::string::npos);
    }
    // The same text with both fields is read without an error, which shows that the missing field
    // alone caused the one above.
    const auto full = GAME::Common::SettingsFile::fromText(
        R"({"adUnitId": "a1", "bannerAdUnitId": "b1"})", "ads.json");
    EXPECT_EQ(readAdSettings(full).bannerAdUnitId, "b1");
}

}  // namespace
