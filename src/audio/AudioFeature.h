#pragma once
// The audio manager: a pool of sources for music tracks and one for sound effects. It changes
// the track with a fade-out of the one playing, plays a sound on the first free source, keeps
// each pool's volume in percent and hands both volumes to the stored record when the game
// saves. Failures are logged as warnings and the request is dropped.
#include <vector>

#include "audio/EnumSound.h"
#include "audio/EnumTrack.h"
#include "audio/SoundSettings.h"
#include "audio/TrackSettings.h"
#include "framework/audio/AudioSource.h"
#include "framework/core/Component.h"
#include "framework/core/Ref.h"

namespace GAME::SaveAndLoadData {
class SaveAndLoadDataFeature;
}

namespace GAME::Audio {

class AudioFeature : public pm::framework::Component {
  public:
    // --- Set in the scene. ---
    float trackFadeTime = 1.0f;  // seconds of a track's fade-out
    std::vector<TrackSettings> tracksSettings;
    std::vector<SoundSettings> soundsSettings;
    std::vector<pm::framework::Ref<pm::framework::AudioSource>> soundsAudioSources;
    std::vector<pm::framework::Ref<pm::framework::AudioSource>> tracksAudioSources;
    float trackVolumeInPercent = 100.0f;
    float soundsVolumeInPercent = 100.0f;
    // Falls back to None once a track that does not loop has had time to end.
    EnumTrack currentTrack = EnumTrack::None;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Start-up calls this before the play scene; there is nothing to prepare.
    void Init() {}

    void ChangeTrack(EnumTrack track, float delay);
    void PlaySound(EnumSound sound, float delay);
    // No clamping: the percent is kept as given; the sources clamp their own volume.
    void ChangeSoundsVolume(float volumeLevelInPercent);
    void ChangeTrackVolume(float volumeLevelInPercent);

  private:
    // Handler of SaveAndLoadDataFeature.PrepareDataForSaving.
    void PrepareDataForSaving();
    // Frees a track source once its fade-out has ended.
    void DisableTrackAudioSource(pm::framework::AudioSource& source);
    // The fade-out where no tween service runs: from `from` to silence over trackFadeTime.
    pm::framework::Routine FadeOutTrack(pm::framework::Ref<pm::framework::AudioSource> fading,
                                        float from);
    pm::framework::Routine WaitAndChangeCurrentTrackToNone(float delay);

    pm::framework::Ref<GAME::SaveAndLoadData::SaveAndLoadDataFeature> _saveAndLoadDataFeature;
};

}  // namespace GAME::Audio
