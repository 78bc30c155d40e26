#pragma once
// A countdown of 80 scaled seconds from its first frame, kept beside the interstitial hook.
// It stops at the first value below 0; nothing in the game reads it.
#include "framework/core/Component.h"

namespace GAME::Unsorted {

class Timer : public pm::framework::Component {
  public:
    void onFirstFrame() override;
    void afterEveryFrame() override;

    float timerCount() const { return _timerCount; }

  private:
    float _timerCount = 0.0f;  // scaled seconds left
};

}  // namespace GAME::Unsorted
