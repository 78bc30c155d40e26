#include "content/PreloadScene.h"

#include "common/FPSDisplay.h"
#include "content/modules/AudioManager.h"
#include "framework/core/Engine.h"
#include "framework/data/SaveAndLoadDataFeature.h"
#include "framework/scene/DontDestroy.h"
#include "scenes/PreloadSceneManagementFeature.h"

namespace GAME::Content {

namespace fw = pm::framework;

void buildPreloadScene(fw::Engine& engine) {
    // Stored data and the audio manager outlive the start-up scene, so saving on pause and
    // quit keeps working while the play scene runs.
    auto& services = engine.createObject("Services");
    services.addComponent<GAME::Scenes::DontDestroy>();
    auto& data = services.addComponent<GAME::SaveAndLoadData::SaveAndLoadDataFeature>();
    data.dataVersion = 1.0f;
    data.lastValidDataVersion = 1.0f;
    data.loadingEnabled = true;
    data.savingEnabled = true;
    data.data.trackVolumeInPercent = Modules::kTrackVolumePercent;
    data.data.soundsVolumeInPercent = Modules::kSoundsVolumePercent;
    Modules::addAudioManager(engine, services);

    // Here and not in the play scene: an object that survives loads would pile up if every
    // level made one.
    auto& fps = engine.createObject("FPSDisplay");
    fps.addComponent<GAME::Scenes::DontDestroy>();
    auto& display = fps.addComponent<GAME::FPS::FPSDisplay>();
    display.show = false;  // --show-fps turns it on
    // A steady 60 frames a second keeps the knife's feel, the fans and the battery the same on
    // every machine.
    display.setTo60FPS = true;

    auto& controller = engine.createObject("PreloadSceneManagement");
    controller.addComponent<GAME::Scenes::PreloadSceneManagementFeature>();
}

}  // namespace GAME::Content
