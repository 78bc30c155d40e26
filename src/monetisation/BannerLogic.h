#pragma once
// The banner advert hook: start-up when the tray arrives, and the ad service's callback.
#include <string>

#include "framework/core/Component.h"

namespace GAME::Level {
class LevelFeature;
}

namespace GAME::Unsorted {

class BannerLogic : public pm::framework::Component {
  public:
    // --- Set in the scene, from the ad settings. ---
    std::string bannerAdUnitId;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of TrayMoved.
    void InitializeBannerAds();
    void ShowBanner();
    // True for any reachability the platform reports.
    bool CheckInternet() const;
    void AppMetrica_VideoAdsWatch(const std::string& adType, const std::string& placement,
                                  const std::string& result, bool connection);

    // Called by the ad service.
    void BannerLoaded(const std::string& what);

  private:
    GAME::Level::LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Unsorted
