#include "content/PreloadScene.h"

#include "audio/AudioDebugLogic.h"
#include "audio/AudioFeature.h"
#include "audio/SoundSynth.h"
#include "common/FPSDisplay.h"
#include "framework/audio/AudioSource.h"
#include "framework/core/Engine.h"
#include "framework/data/SaveAndLoadDataFeature.h"
#include "framework/scene/DontDestroy.h"
#include "scenes/PreloadSceneManagementFeature.h"

namespace GAME::Content {

namespace fw = pm::framework;
namespace synth = GAME::Audio::SoundSynth;

namespace {

// Two track sources, so a new track can start while the old one fades out; a few sound
// sources for effects that overlap.
constexpr int kTrackSources = 2;
constexpr int kSoundSources = 4;

void addAudioManager(fw::Engine& engine, fw::SceneObject& services) {
    auto& audio = services.addComponent<GAME::Audio::AudioFeature>();
    services.addComponent<GAME::Audio::AudioDebugLogic>();
    audio.trackFadeTime = 1.0f;
    audio.tracksSettings = {
        {GAME::Audio::EnumTrack::GameBackgroundTest, synth::backgroundMusic(), true}};
    audio.soundsSettings = {{GAME::Audio::EnumSound::CarGoesAway, synth::engineGo(), true}};
    for (int i = 0; i < kTrackSources; ++i) {
        audio.tracksAudioSources.emplace_back(
            engine.createObject("TrackSource" + std::to_string(i + 1), &services)
                .addComponent<fw::AudioSource>());
    }
    for (int i = 0; i < kSoundSources; ++i) {
        audio.soundsAudioSources.emplace_back(
            engine.createObject("SoundSource" + std::to_string(i + 1), &services)
                .addComponent<fw::AudioSource>());
    }
}

}  // namespace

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
    data.data.trackVolumeInPercent = 60.0f;
    data.data.soundsVolumeInPercent = 100.0f;
    addAudioManager(engine, services);

    // Here and not in the play scene: an object that survives loads would pile up if every
    // level made one.
    auto& fps = engine.createObject("FPSDisplay");
    fps.addComponent<GAME::Scenes::DontDestroy>();
    fps.addComponent<GAME::FPS::FPSDisplay>().show = false;

    auto& controller = engine.createObject("PreloadSceneManagement");
    controller.addComponent<GAME::Scenes::PreloadSceneManagementFeature>();
}

}  // namespace GAME::Content
