#pragma once
// A debugging companion of the audio manager on the same scene object; it holds the manager
// so a debugger has it at hand, and does nothing by itself.
#include "framework/core/Component.h"

namespace GAME::Audio {

class AudioFeature;

class AudioDebugLogic : public pm::framework::Component {
  public:
    void onCreate() override;

  private:
    AudioFeature* _feature = nullptr;
};

}  // namespace GAME::Audio
