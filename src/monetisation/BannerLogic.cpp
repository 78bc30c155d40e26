/*
 * Links the tray's arrival to the ad service, and the service's callback to analytics. TrayMoved
 * starts the banner with bannerAdUnitId, and BannerLoaded later reports it together with the state
 * of the connection. Services are looked up at each use, and a request or report is dropped when
 * its service is absent.
 */
#include "monetisation/BannerLogic.h"

#include "framework/core/Engine.h"
#include "level/LevelFeature.h"
#include "monetisation/AdService.h"
#include "monetisation/AnalyticsService.h"
#include "platform/core/AppFacts.h"

namespace GAME::Unsorted {

void BannerLogic::onCreate() {
    _levelFeature = engine().find<GAME::Level::LevelFeature>();
}

void BannerLogic::onEnable() {
    _levelFeature->TrayMoved.add<&BannerLogic::InitializeBannerAds>(this);
}

void BannerLogic::onDisable() {
    _levelFeature->TrayMoved.remove<&BannerLogic::InitializeBannerAds>(this);
}

void BannerLogic::InitializeBannerAds() {
    if (auto* ads = engine().service<AdService>()) ads->startBanner(bannerAdUnitId);
}

void BannerLogic::ShowBanner() {
    if (auto* ads = engine().service<AdService>()) ads->showBanner(bannerAdUnitId);
}

bool BannerLogic::CheckInternet() const {
    const auto* facts = engine().service<pm::platform::AppFacts>();
    // Without AppFacts the answer is false, so the report says there is no connection.
    return facts && facts->internetReachable();
}

void BannerLogic::AppMetrica_VideoAdsWatch(const std::string& adType, const std::string& placement,
                                           const std::string& result, bool connection) {
    if (auto* analytics = engine().service<AnalyticsService>())
        analytics->videoAd(VideoAdStage::watched, adType, placement, result, connection);
}

// The argument is ignored; the type, placement and result reported are fixed strings.
void BannerLogic::BannerLoaded(const std::string&) {
    AppMetrica_VideoAdsWatch("banner", "ad_on_replay", "watched", CheckInternet());
}

}  // namespace GAME::Unsorted
