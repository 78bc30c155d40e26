#pragma once
// A sound on a scene object: clip, volume, pitch, loop; play now or after scaled seconds.
// Without a sound device everything runs silent; without an audio system everything is a
// no-op that reads as not playing. Disabling the source, or its object, stops the sound.
#include <cstdint>
#include <memory>

#include "framework/core/Component.h"

namespace pm::platform {
class AudioClip;
class Mixer;
}  // namespace pm::platform

namespace pm::framework {

class AudioSystem;

class AudioSource : public Component {
  public:
    ~AudioSource() override;

    // Read when play starts: changing the clip of a playing source takes effect on the next
    // play. Looping follows the field while playing.
    std::shared_ptr<const pm::platform::AudioClip> clip;
    float volume() const { return volume_; }
    // Clamped to [0, 1].
    void setVolume(float v);
    float pitch() const { return pitch_; }
    // Not below 0; 2 plays an octave up in half the time.
    void setPitch(float p);
    bool loop = false;
    // Plays when the source is created.
    bool playOnAwake = false;

    // From the start of the clip, also when already playing; cancels a pending delayed play.
    void play();
    // Plays after that many scaled seconds unless stopped, played or disabled first.
    void playDelayed(float scaledSeconds);
    void stop();
    // True while the sound plays, and while a delayed play waits to start, so a pool that
    // takes "the first source not playing" never hands out a source that is about to start.
    bool isPlaying() const;

    void onCreate() override;
    void onDisable() override;

  private:
    friend class AudioSystem;
    AudioSystem* audio() const;
    void startVoice();
    void releaseVoice();
    void syncLoop(pm::platform::Mixer& mixer) const;
    Routine playAfter(float scaledSeconds);

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    std::uint64_t voice_ = 0;
    AudioSystem* system_ = nullptr;  // the system that gave the voice
    RoutineHandle delayed_;
};

}  // namespace pm::framework
