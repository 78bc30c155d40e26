#include "content/PreloadScene.h"

#include "audio/AudioFeature.h"
#include "framework/core/Engine.h"
#include "framework/data/SaveAndLoadDataFeature.h"
#include "framework/scene/DontDestroy.h"
#include "scenes/PreloadSceneManagementFeature.h"

namespace GAME::Content {

void buildPreloadScene(pm::framework::Engine& engine) {
    // Stored data and the audio manager outlive the start-up scene, so saving on pause and
    // quit keeps working while the play scene runs.
    auto& services = engine.createObject("Services");
    services.addComponent<GAME::Scenes::DontDestroy>();
    auto& data = services.addComponent<GAME::SaveAndLoadData::SaveAndLoadDataFeature>();
    data.dataVersion = 1.0f;
    data.lastValidDataVersion = 1.0f;
    data.loadingEnabled = true;
    data.savingEnabled = true;
    data.data.trackVolumeInPercent = 60.0f;
    data.data.soundsVolumeInPercent = 100.0f;
    services.addComponent<GAME::Audio::AudioFeature>();

    auto& controller = engine.createObject("PreloadSceneManagement");
    controller.addComponent<GAME::Scenes::PreloadSceneManagementFeature>();
}

}  // namespace GAME::Content
