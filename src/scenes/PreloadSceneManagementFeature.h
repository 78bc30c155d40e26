#pragma once
// The start-up scene's controller: loads the stored data, prepares audio and moves on to the
// play scene, once per run.
#include "framework/core/Component.h"
#include "framework/core/Ref.h"

namespace GAME::SaveAndLoadData {
class SaveAndLoadDataFeature;
}
namespace GAME::Audio {
class AudioFeature;
}

namespace GAME::Scenes {

class PreloadSceneManagementFeature : public pm::framework::Component {
  public:
    void onCreate() override;
    void onFirstFrame() override;

  private:
    pm::framework::Ref<GAME::SaveAndLoadData::SaveAndLoadDataFeature> _saveAndLoadDataFeature;
    pm::framework::Ref<GAME::Audio::AudioFeature> _audioFeature;
};

}  // namespace GAME::Scenes
