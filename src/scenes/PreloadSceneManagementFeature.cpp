/*
 * Reads the stored data, then initialises audio, then asks for the Game scene, all within one
 * first-frame call; a missing data or audio component only skips its own step, and the load still
 * goes ahead.
 */
#include "scenes/PreloadSceneManagementFeature.h"

#include <string>

#include "audio/AudioFeature.h"
#include "framework/core/Engine.h"
#include "framework/data/SaveAndLoadDataFeature.h"
#include "framework/scene/EnumScene.h"

namespace GAME::Scenes {

void PreloadSceneManagementFeature::onCreate() {
    _saveAndLoadDataFeature = engine().find<GAME::SaveAndLoadData::SaveAndLoadDataFeature>();
    _audioFeature = engine().find<GAME::Audio::AudioFeature>();
}

void PreloadSceneManagementFeature::onFirstFrame() {
    if (auto* data = _saveAndLoadDataFeature.get()) data->TryLoadData();
    if (auto* audio = _audioFeature.get()) audio->Init();
    engine().loadScene(std::string(SceneName(EnumScene::Game)));
}

}  // namespace GAME::Scenes
