#pragma once
// The advert unit identifiers, given with the ad service; kept out of the code so each
// build can carry its own.
#include <string>

namespace GAME::Unsorted {

struct AdSettings {
    std::string adUnitId;        // interstitial adverts
    std::string bannerAdUnitId;  // the banner
};

}  // namespace GAME::Unsorted
