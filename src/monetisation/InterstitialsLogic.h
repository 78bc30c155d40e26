#pragma once
// The interstitial advert hook: start-up when the tray arrives, the request to show one at a
// placement (never in levels 1 and 2), the ad service's callbacks and the retry of failed
// loads after 2, 4, 8, 16, 32 and then 64 scaled seconds.
#include <string>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"

namespace GAME::Level {
class LevelFeature;
}

namespace GAME::Unsorted {

class Timer;

class InterstitialsLogic : public pm::framework::Component {
  public:
    // --- Set in the scene, from the ad settings. ---
    std::string adUnitId;

    int retryAttempt = 0;  // consecutive failed loads

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of TrayMoved.
    void InitializeInterstitialAds();
    // Handler of ShowInterstitialVideo.
    void ShowInterstitial(std::string placement);
    void LoadInterstitial();
    // True for any reachability the platform reports.
    bool CheckInternet() const;

    void AppMetrica_VideoAdsAvailable(const std::string& adType, const std::string& placement,
                                      const std::string& result, bool connection);
    void AppMetrica_VideoAdsStarted(const std::string& adType, const std::string& placement,
                                    const std::string& result, bool connection);
    void AppMetrica_VideoAdsWatch(const std::string& adType, const std::string& placement,
                                  const std::string& result, bool connection);

    // --- Called by the ad service. ---
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId);
    void OnInterstitialClickedEvent(const std::string& adUnitId);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);

    bool adsClicked() const { return _adsClicked; }
    // Scaled seconds before the next load after the given number of consecutive failures.
    static float RetryDelay(int attempt);

  private:
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    pm::framework::Ref<Timer> _timer;
    bool _adsClicked = false;
    std::string lastPlacement_;  // for the report of the advert's end
};

}  // namespace GAME::Unsorted
