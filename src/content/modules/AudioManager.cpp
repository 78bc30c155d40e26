/*
 * Sets up an AudioFeature on the services object: its clips and fade time first, then its two
 * pools of child sources, and last the volumes. An AudioFeature already there is reused, but its
 * settings and pools are overwritten.
 */
#include "content/modules/AudioManager.h"

#include <string>
#include <vector>

#include "audio/AudioDebugLogic.h"
#include "audio/AudioFeature.h"
#include "content/modules/SoundClips.h"
#include "framework/audio/AudioSource.h"
#include "framework/core/Engine.h"

namespace GAME::Content::Modules {

namespace fw = pm::framework;
using GAME::Audio::AudioFeature;

namespace {

constexpr int kTrackSources = 2;
constexpr int kSoundSources = 3;

void addSources(fw::Engine& engine, fw::SceneObject& parent, const std::string& name, int count,
                std::vector<fw::Ref<fw::AudioSource>>& pool) {
    // Drops the references the pool held; the objects behind them are not destroyed here.
    pool.clear();
    // Counting from 1 gives names such as TrackSource1 and TrackSource2.
    for (int i = 1; i <= count; ++i) {
        fw::SceneObject& object = engine.createObject(name + std::to_string(i), &parent);
        pool.emplace_back(object.addComponent<fw::AudioSource>());
    }
}

}  // namespace

void addAudioManager(fw::Engine& engine, fw::SceneObject& services) {
    fw::Engine::ConstructionScope scope(engine);
    auto* feature = services.getComponent<AudioFeature>();
    if (!feature) feature = &services.addComponent<AudioFeature>();

    const SoundClips& clips = soundClips();
    feature->trackFadeTime = 1.0f;
    feature->tracksSettings = {{GAME::Audio::EnumTrack::GameBackgroundTest, clips.music, true}};
    feature->soundsSettings = {{GAME::Audio::EnumSound::CarGoesAway, clips.engineGo, true}};
    addSources(engine, services, "TrackSource", kTrackSources, feature->tracksAudioSources);
    addSources(engine, services, "SoundSource", kSoundSources, feature->soundsAudioSources);
    // Through the manager's own operations, so each pool's sources start at its percent.
    feature->ChangeTrackVolume(kTrackVolumePercent);
    feature->ChangeSoundsVolume(kSoundsVolumePercent);

    // Checked first, so the object does not get a second debug component.
    if (!services.getComponent<GAME::Audio::AudioDebugLogic>())
        services.addComponent<GAME::Audio::AudioDebugLogic>();
}

}  // namespace GAME::Content::Modules
