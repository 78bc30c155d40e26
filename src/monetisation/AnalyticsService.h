#pragma once
// What the hooks report to an analytics service. The game ships without one: reached as
// engine().service<AnalyticsService>(), and with none provided nothing is reported, as with
// NullAnalyticsService.
#include <string_view>

namespace GAME::Unsorted {

// The moments of an advert's life that are reported.
enum class VideoAdStage { available, started, watched };

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;

    virtual void videoAd(VideoAdStage stage, std::string_view adType, std::string_view placement,
                         std::string_view result, bool connected) = 0;
};

// Reports nothing.
class NullAnalyticsService final : public AnalyticsService {
  public:
    void videoAd(VideoAdStage, std::string_view, std::string_view, std::string_view,
                 bool) override {}
};

}  // namespace GAME::Unsorted
