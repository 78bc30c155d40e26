#pragma once
// The audio manager; its pools, tracks and volumes arrive with the audio module.
#include "framework/core/Component.h"

namespace GAME::Audio {

class AudioFeature : public pm::framework::Component {
  public:
    // Start-up calls this before the play scene; there is nothing to prepare.
    void Init() {}
};

}  // namespace GAME::Audio
