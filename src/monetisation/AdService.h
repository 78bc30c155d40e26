#pragma once
// What the ad hooks ask of an advertising service. The game ships without one: reached as
// engine().service<AdService>(), and with none provided every request does nothing, as with
// NullAdService. A real service reports back through the hooks' public callbacks
// (InterstitialsLogic::OnInterstitialLoadedEvent and the rest, BannerLogic::BannerLoaded),
// on the main loop.
#include <string_view>

namespace GAME::Unsorted {

class AdService {
  public:
    virtual ~AdService() = default;

    virtual void startInterstitials(std::string_view adUnitId) = 0;
    virtual void loadInterstitial(std::string_view adUnitId) = 0;
    virtual void showInterstitial(std::string_view adUnitId, std::string_view placement) = 0;
    virtual void startBanner(std::string_view bannerAdUnitId) = 0;
    virtual void showBanner(std::string_view bannerAdUnitId) = 0;
};

// No adverts at all.
class NullAdService final : public AdService {
  public:
    void startInterstitials(std::string_view) override {}
    void loadInterstitial(std::string_view) override {}
    void showInterstitial(std::string_view, std::string_view) override {}
    void startBanner(std::string_view) override {}
    void showBanner(std::string_view) override {}
};

}  // namespace GAME::Unsorted
