/*
 * Connects the level's events to the ad service and reports finished adverts to analytics. A tray
 * move starts interstitials, and a show request passes the level check before it reaches the ad
 * service. The service's callbacks then drive the rest: a failed load schedules another one, and
 * display, click and dismissal together yield one analytics report. The click flag and the last
 * placement carry state between those callbacks.
 */
#include "monetisation/InterstitialsLogic.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Engine.h"
#include "level/LevelFeature.h"
#include "monetisation/AdService.h"
#include "monetisation/AnalyticsService.h"
#include "monetisation/Timer.h"
#include "platform/core/AppFacts.h"
#include "platform/core/Log.h"

namespace GAME::Unsorted {

void InterstitialsLogic::onCreate() {
    _levelFeature = engine().find<GAME::Level::LevelFeature>();
    _timer = engine().find<Timer>();
}

// Registration and removal are paired with enabling and disabling, so a disabled component gets no
// level events. Both use the level feature found in onCreate.
void InterstitialsLogic::onEnable() {
    _levelFeature->TrayMoved.add<&InterstitialsLogic::InitializeInterstitialAds>(this);
    _levelFeature->ShowInterstitialVideo.add<&InterstitialsLogic::ShowInterstitial>(this);
}

void InterstitialsLogic::onDisable() {
    _levelFeature->TrayMoved.remove<&InterstitialsLogic::InitializeInterstitialAds>(this);
    _levelFeature->ShowInterstitialVideo.remove<&InterstitialsLogic::ShowInterstitial>(this);
}

void InterstitialsLogic::InitializeInterstitialAds() {
    if (auto* ads = engine().service<AdService>()) ads->startInterstitials(adUnitId);
}

void InterstitialsLogic::ShowInterstitial(std::string placement) {
    // The first two levels are never interrupted by an advert.
    if (_levelFeature->currentLevel < 3) return;
    // Only the presence of a Timer is checked; its state is not read.
    if (!_timer) return;
    // Kept because the dismissal callback brings no placement, yet the report needs one.
    lastPlacement_ = placement;
    if (auto* ads = engine().service<AdService>()) ads->showInterstitial(adUnitId, placement);
}

void InterstitialsLogic::LoadInterstitial() {
    if (auto* ads = engine().service<AdService>()) ads->loadInterstitial(adUnitId);
}

// Without an AppFacts service the connection counts as absent.
bool InterstitialsLogic::CheckInternet() const {
    const auto* facts = engine().service<pm::platform::AppFacts>();
    return facts && facts->internetReachable();
}

void InterstitialsLogic::AppMetrica_VideoAdsAvailable(const std::string& adType,
                                                      const std::string& placement,
                                                      const std::string& result, bool connection) {
    if (auto* analytics = engine().service<AnalyticsService>())
        analytics->videoAd(VideoAdStage::available, adType, placement, result, connection);
}

void InterstitialsLogic::AppMetrica_VideoAdsStarted(const std::string& adType,
                                                    const std::string& placement,
                                                    const std::string& result, bool connection) {
    if (auto* analytics = engine().service<AnalyticsService>())
        analytics->videoAd(VideoAdStage::started, adType, placement, result, connection);
}

// Differs from the other two reports only in the stage it passes on; without an analytics service
// the report is dropped.
void InterstitialsLogic::AppMetrica_VideoAdsWatch(const std::string& adType,
                                                  const std::string& placement,
                                                  const std::string& result, bool connection) {
    if (auto* analytics = engine().service<AnalyticsService>())
        analytics->videoAd(VideoAdStage::watched, adType, placement, result, connection);
}

float InterstitialsLogic::RetryDelay(int attempt) {
    // The exponent is capped at 6, so the wait never exceeds 64: attempt 3 gives 8, and attempts 6
    // and 7 both give 64.
    return static_cast<float>(std::pow(2.0, std::min(6, attempt)));
}

void InterstitialsLogic::OnInterstitialLoadedEvent(const std::string&) {
    // A successful load ends the run of failures, so the next failure waits the shortest time
    // again.
    retryAttempt = 0;
}

void InterstitialsLogic::OnInterstitialFailedEvent(const std::string&, int) {
    // Counted before the delay is computed, so the first failure waits RetryDelay(1) = 2 and not
    // 1.
    ++retryAttempt;
    // On this object, so the retry ends with the scene.
    invokeAfter(RetryDelay(retryAttempt), [this] { LoadInterstitial(); });
}

void InterstitialsLogic::InterstitialFailedToDisplayEvent(const std::string&, int) {}

void InterstitialsLogic::OnInterstitialDisplayedEvent(const std::string&) {
    // Cleared at each display so that a click on an earlier advert does not count for this one.
    _adsClicked = false;
    pm::platform::log().info("Interstitial displayed");
}

void InterstitialsLogic::OnInterstitialClickedEvent(const std::string&) {
    _adsClicked = true;
    pm::platform::log().info("Interstitial clicked");
}

void InterstitialsLogic::OnInterstitialDismissedEvent(const std::string&) {
    // Sends a single result per advert: "clicked" if a click arrived since it was displayed,
    // otherwise "watched".
    AppMetrica_VideoAdsWatch("interstitial", lastPlacement_, _adsClicked ? "clicked" : "watched",
                             CheckInternet());
}

}  // namespace GAME::Unsorted
