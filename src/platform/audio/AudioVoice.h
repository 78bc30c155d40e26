#pragma once
// One playing sound of the mixer: a clip with its pitch, volume, looping and place in the
// clip. Pitch is played by resampling: pitch 2 walks the clip twice as fast (an octave up,
// half the time), pitch 0.5 half as fast.
#include <cstddef>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace pm::platform {

class AudioVoice {
  public:
    // Changing the clip stops the voice and rewinds it.
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    // Not below 0; 0 holds the voice still (playing, silent at its place).
    void setPitch(float pitch);
    float pitch() const { return pitch_; }
    // Clamped to [0, 1].
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }

    // From the start of the clip, also when already playing. Without a clip: nothing.
    void play();
    // Stops and rewinds.
    void stop();
    // A voice that reaches the end of a clip it does not loop stops and rewinds by itself.
    bool isPlaying() const { return playing_; }

    // The place in the clip, in seconds of the clip's own time.
    double position() const;
    void setPosition(double seconds);

    // Adds `frames` stereo frames of this voice, times `gain`, onto `out` (interleaved) at
    // the output rate, and moves on. With `out` null it only moves on.
    void mix(float* out, std::size_t frames, int outputRate, float gain);

  private:
    bool atEnd();

    std::shared_ptr<const AudioClip> clip_;
    float pitch_ = 1.0f;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    double frame_ = 0.0;  // fractional place in the clip, in the clip's frames
};

}  // namespace pm::platform
