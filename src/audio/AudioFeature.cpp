/*
 * Runs both source pools by one test: a source that is not playing is free, and no other record of
 * use is kept. ChangeTrack sends the playing track into a fade, by tween or by routine, and starts
 * the new one on another source; both fades end in DisableTrackAudioSource, which makes the old
 * source free again. PlaySound takes a free source from its own pool. The save feature is looked
 * up at creation, and its save event is followed only while this component is enabled.
 */
#include "audio/AudioFeature.h"

#include <algorithm>
#include <string>

#include "framework/core/Engine.h"
#include "framework/data/SaveAndLoadDataFeature.h"
#include "framework/tween/Tweens.h"
#include "platform/core/Log.h"

namespace GAME::Audio {

namespace fw = pm::framework;

namespace {

// A pool keeps its array order: the first source that fits is taken.
fw::AudioSource* firstWhere(const std::vector<fw::Ref<fw::AudioSource>>& pool, bool playing) {
    // Empty references are skipped, so a destroyed source counts as neither playing nor free. An
    // empty pool gives null.
    for (const auto& ref : pool) {
        fw::AudioSource* source = ref.get();
        if (source && source->isPlaying() == playing) return source;
    }
    return nullptr;
}

}  // namespace

void AudioFeature::onCreate() {
    _saveAndLoadDataFeature = engine().find<GAME::SaveAndLoadData::SaveAndLoadDataFeature>();
}

void AudioFeature::onEnable() {
    if (auto* data = _saveAndLoadDataFeature.get())
        data->PrepareDataForSaving.add<&AudioFeature::PrepareDataForSaving>(this);
}

void AudioFeature::onDisable() {
    if (auto* data = _saveAndLoadDataFeature.get())
        data->PrepareDataForSaving.remove<&AudioFeature::PrepareDataForSaving>(this);
}

// The fading source still counts as playing, so the new track needs a second source in the pool.
// With only one, the old track fades out and the request ends in the warning below.
void AudioFeature::ChangeTrack(EnumTrack track, float delay) {
    // The fade-out goes on even when the change below is dropped.
    if (fw::AudioSource* playing = firstWhere(tracksAudioSources, true)) {
        if (auto* tweens = engine().service<fw::Tweens>()) {
            // The manager may go before the fade ends, so neither is held by a bare pointer.
            fw::Ref<AudioFeature> self(this);
            fw::Ref<fw::AudioSource> fading(playing);
            tweens->fade(*playing, 0.0f, trackFadeTime).onComplete([self, fading] {
                AudioFeature* manager = self.get();
                fw::AudioSource* source = fading.get();
                if (manager && source) manager->DisableTrackAudioSource(*source);
            });
        } else {
            // Without tweens the manager fades the track itself, so the source stays busy
            // for the whole fade, as it does under a tween.
            startRoutine(FadeOutTrack(fw::Ref<fw::AudioSource>(playing), playing->volume()));
        }
    }

    fw::AudioSource* free = firstWhere(tracksAudioSources, false);
    if (!free) {
        pm::platform::log().warning("No more free audio sources for tracks!");
        return;
    }
    const TrackSettings* settings = nullptr;
    for (const TrackSettings& s : tracksSettings) {
        if (s.type == track) {
            settings = &s;
            break;
        }
    }
    if (!settings) {
        pm::platform::log().warning("No settings for track of type " + toString(track));
        return;
    }

    // No fade-in: the source keeps the volume it has.
    free->clip = settings->clip;
    free->playDelayed(delay);
    free->loop = settings->looping;
    if (!settings->looping) {
        // A track without a clip counts as zero seconds long.
        const float length =
            settings->clip ? static_cast<float>(settings->clip->lengthSeconds()) : 0.0f;
        startRoutine(WaitAndChangeCurrentTrackToNone(length));
    }
}

void AudioFeature::PlaySound(EnumSound sound, float delay) {
    fw::AudioSource* free = firstWhere(soundsAudioSources, false);
    if (!free) {
        pm::platform::log().warning("No more free audio sources for sounds!");
        return;
    }
    const SoundSettings* settings = nullptr;
    for (const SoundSettings& s : soundsSettings) {
        if (s.type == sound) {
            settings = &s;
            break;
        }
    }
    if (!settings) {
        pm::platform::log().warning("No settings for sound of type " + toString(sound));
        return;
    }
    free->clip = settings->clip;
    // Pitch is set on every play, because a pooled source would otherwise keep the random pitch of
    // an earlier sound. A random number is drawn only for sounds that ask for it.
    free->setPitch(settings->randomizePitch ? engine().random().rangeFloat(0.9f, 1.1f) : 1.0f);
    free->playDelayed(delay);
}

void AudioFeature::ChangeSoundsVolume(float volumeLevelInPercent) {
    soundsVolumeInPercent = volumeLevelInPercent;
    for (const auto& ref : soundsAudioSources)
        if (fw::AudioSource* source = ref.get()) source->setVolume(volumeLevelInPercent / 100.0f);
}

// This reaches a fading source too. The fade's next step sets its own volume again, and the new
// percent takes hold when the fade ends.
void AudioFeature::ChangeTrackVolume(float volumeLevelInPercent) {
    trackVolumeInPercent = volumeLevelInPercent;
    for (const auto& ref : tracksAudioSources)
        if (fw::AudioSource* source = ref.get()) source->setVolume(volumeLevelInPercent / 100.0f);
}

// Uses the reference unchecked: it is called only through the event, which onEnable joins only if
// the feature was found. The record gets percents, not the 0 to 1 volumes of the sources.
void AudioFeature::PrepareDataForSaving() {
    auto& data = _saveAndLoadDataFeature->data;
    data.soundsVolumeInPercent = soundsVolumeInPercent;
    data.trackVolumeInPercent = trackVolumeInPercent;
}

// The fade leaves the volume at zero and ChangeTrack never sets it, so it must be restored here or
// the next track on this source would be silent. A stored 80 percent gives 0.8.
void AudioFeature::DisableTrackAudioSource(fw::AudioSource& source) {
    source.clip = nullptr;
    source.stop();
    source.setVolume(trackVolumeInPercent / 100.0f);
}

// Each step works from the starting volume, not the current one, so frame length does not bend the
// curve: from 0.8, half-way gives 0.8 * 0.5 * 0.5 = 0.2. A fade time of zero skips the loop and
// frees the source at once.
fw::Routine AudioFeature::FadeOutTrack(fw::Ref<fw::AudioSource> fading, float from) {
    // The tweens' own curve, out-quad, so a fade sounds the same with or without them.
    for (float elapsed = 0.0f; elapsed < trackFadeTime;) {
        co_await fw::waitFrame();
        elapsed += engine().time().deltaTime;
        // The source may be destroyed during any wait, so it is fetched anew after each one.
        fw::AudioSource* source = fading.get();
        if (!source) co_return;
        const float u = trackFadeTime > 0.0f ? std::min(elapsed / trackFadeTime, 1.0f) : 1.0f;
        source->setVolume(from * (1.0f - u) * (1.0f - u));
    }
    if (fw::AudioSource* source = fading.get()) DisableTrackAudioSource(*source);
}

fw::Routine AudioFeature::WaitAndChangeCurrentTrackToNone(float delay) {
    co_await fw::waitSeconds(delay);
    currentTrack = EnumTrack::None;
}

}  // namespace GAME::Audio
