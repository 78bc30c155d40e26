#pragma once
// Mixes voices into interleaved float stereo at the output rate. Pure computation: no
// device, no locking. Whoever shares a mixer between threads must lock around every call
// (AudioDevice does); render() allocates nothing, so it is fit for an audio callback.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/VoiceHandle.h"

namespace pm::platform {

class Mixer {
  public:
    explicit Mixer(int outputRate);

    int outputRate() const { return outputRate_; }
    // For a device that opens after voices were made: they play on at the device's rate.
    void setOutputRate(int outputRate);

    // A new voice: no clip, pitch 1, volume 1, not looping, stopped.
    VoiceHandle createVoice();
    // False for a handle that names no voice.
    bool releaseVoice(VoiceHandle voice);
    bool isVoice(VoiceHandle voice) const { return find(voice) != nullptr; }
    std::size_t voiceCount() const { return voiceCount_; }

    // Calls with a handle that names no voice do nothing and read as a stopped voice.
    void setClip(VoiceHandle voice, std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> clip(VoiceHandle voice) const;
    void setPitch(VoiceHandle voice, float pitch);
    float pitch(VoiceHandle voice) const;
    void setVolume(VoiceHandle voice, float volume);
    float volume(VoiceHandle voice) const;
    void setLoop(VoiceHandle voice, bool loop);
    bool loop(VoiceHandle voice) const;
    void play(VoiceHandle voice);
    void stop(VoiceHandle voice);
    bool isPlaying(VoiceHandle voice) const;
    double position(VoiceHandle voice) const;
    void setPosition(VoiceHandle voice, double seconds);

    // Scales the whole mix; clamped to [0, 1].
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    // Overwrites `out` (interleaved left, right; its size / 2 frames) with the next frames of
    // the mix, the plain sum of the voices, and moves every playing voice on. The sum may pass
    // full scale: the output's Limiter keeps it in range.
    void render(std::span<float> out);
    // Moves every playing voice on by `frames` without mixing: time passing with no device.
    void advance(std::size_t frames);

  private:
    struct Slot {
        std::uint32_t generation = 1;
        bool used = false;
        AudioVoice voice;
    };

    AudioVoice* find(VoiceHandle voice);
    const AudioVoice* find(VoiceHandle voice) const;

    int outputRate_;
    float masterVolume_ = 1.0f;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t voiceCount_ = 0;
};

}  // namespace pm::platform
