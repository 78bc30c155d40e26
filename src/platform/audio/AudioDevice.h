#pragma once
// The sound output: an SDL audio device whose callback plays a Mixer through the master
// bus's Limiter, so voices that add up past full scale are turned down, not clipped.
//
// Every use of the mixer goes through lock(), which holds the device's lock for as long as
// the returned access lives, so the game thread never changes voices while the callback
// is mixing them. Keep accesses short: the callback waits for them.
//
// Without a sound device (SDL cannot open one, or the settings ask for none) the device
// runs silent: one warning in the log when a device was wanted, and the mixer is moved on
// by advance(), so voices still come to their ends in game time. A device behind a gate
// (a browser page before its first gesture) runs silent the same way until the gate opens,
// so what was played meanwhile ends on time instead of sounding all at once later.
#include <SDL_audio.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "platform/audio/Limiter.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundGate.h"

namespace pm::platform {

struct AudioDeviceSettings {
    int sampleRate = 48000;
    int bufferFrames = 1024;  // about 21 ms at 48 kHz
    bool openDevice = true;   // false: silent on purpose, for headless runs
    // Set: the device opens only once this answers true; advance() asks while silent.
    std::function<bool()> openWhen = deviceSoundGate();
};

class AudioDevice {
  public:
    class Access {
      public:
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;
        ~Access();

        Mixer& operator*() const { return mixer_; }
        Mixer* operator->() const { return &mixer_; }

      private:
        friend class AudioDevice;
        Access(Mixer& mixer, SDL_AudioDeviceID device);

        Mixer& mixer_;
        SDL_AudioDeviceID device_;
    };

    explicit AudioDevice(AudioDeviceSettings settings = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Access lock();

    bool isSilent() const { return device_ == 0; }
    // The rate the mixer runs at: the device's own when one is open.
    int sampleRate() const { return mixer_->outputRate(); }

    // While silent, moves the mix on by this much real time; with a device playing it does
    // nothing, since the device keeps time itself. A gated device that may open now opens
    // here instead, keeping every voice as it stands.
    void advance(double seconds);

  private:
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);
    bool open(const AudioDeviceSettings& settings);

    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<Limiter> limiter_;  // only with a device: used on the audio thread alone
    double pendingFrames_ = 0.0;        // fractions of a frame left over by advance()
    std::optional<AudioDeviceSettings> gated_;  // a device still waiting for its gate
};

}  // namespace pm::platform
