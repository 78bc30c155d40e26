#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <cmath>
#include <span>
#include <string>

#include "platform/core/Log.h"

namespace pm::platform {

AudioDevice::Access::Access(Mixer& mixer, SDL_AudioDeviceID device)
    : mixer_(mixer), device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

AudioDevice::Access::~Access() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

AudioDevice::AudioDevice(AudioDeviceSettings settings) {
    if (settings.openDevice && settings.openWhen && !settings.openWhen()) {
        mixer_ = std::make_unique<Mixer>(settings.sampleRate > 0 ? settings.sampleRate : 48000);
        gated_ = std::move(settings);
        return;
    }
    if (!settings.openDevice || !open(settings)) {
        mixer_ = std::make_unique<Mixer>(settings.sampleRate > 0 ? settings.sampleRate : 48000);
    }
}

AudioDevice::~AudioDevice() {
    // Closing waits for a callback in progress, so the mixer outlives every use of it.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::open(const AudioDeviceSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log().warning(std::string("No sound: audio could not start, running silent (") +
                      SDL_GetError() + ")");
        return false;
    }
    subsystemStarted_ = true;

    SDL_AudioSpec wanted{};
    wanted.freq = settings.sampleRate > 0 ? settings.sampleRate : 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(settings.bufferFrames > 0 ? settings.bufferFrames : 1024);
    wanted.callback = &AudioDevice::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Format and channels stay ours (SDL converts if the hardware differs); the rate follows
    // the device, so the mixer resamples once rather than SDL resampling again.
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        // The subsystem stays up until the device goes: stopping it waits for SDL's watch for
        // new devices, which looks every tenth of a second, and that wait held up the first
        // frame on machines without sound.
        log().warning(std::string("No sound device, running silent (") + SDL_GetError() + ")");
        return false;
    }
    // Made before the device starts pulling, which it does only once unpaused; a device that
    // opens late keeps the voices made while it waited.
    if (mixer_) {
        mixer_->setOutputRate(obtained.freq);
    } else {
        mixer_ = std::make_unique<Mixer>(obtained.freq);
    }
    limiter_ = std::make_unique<Limiter>(obtained.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SDLCALL AudioDevice::fill(void* self, Uint8* stream, int bytes) {
    // SDL holds the device lock around this call, which is what lock() waits on.
    auto& device = *static_cast<AudioDevice*>(self);
    const auto samples = static_cast<std::size_t>(bytes) / sizeof(float);
    const std::span<float> out(reinterpret_cast<float*>(stream), samples);
    device.mixer_->render(out);
    device.limiter_->process(out);
}

AudioDevice::Access AudioDevice::lock() {
    return Access(*mixer_, device_);
}

void AudioDevice::advance(double seconds) {
    if (!isSilent()) return;
    if (gated_ && gated_->openWhen()) {
        const AudioDeviceSettings settings = std::move(*gated_);
        gated_.reset();
        if (open(settings)) return;  // from here the device keeps time
    }
    if (!std::isfinite(seconds) || seconds <= 0.0) return;
    pendingFrames_ += seconds * mixer_->outputRate();
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mixer_->advance(static_cast<std::size_t>(whole));
}

}  // namespace pm::platform
