/*
 * Plays a clip through one mixer voice, taken on the first start and kept through stops until it
 * is released. Immediate and delayed plays meet in startVoice, which hands over the current
 * settings before playing. A voice id of 0 means no voice; otherwise system_ is the system that
 * gave it, and calls on the voice go through that system's device lock.
 */
#include "framework/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/AudioSystem.h"
#include "framework/core/Engine.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace pm::framework {

namespace {

// Generation in the high half, index in the low: generation 3 with index 5 gives 0x300000005.
std::uint64_t toId(pm::platform::VoiceHandle v) {
    return (std::uint64_t{v.generation} << 32) | v.index;
}

pm::platform::VoiceHandle fromId(std::uint64_t id) {
    return {static_cast<std::uint32_t>(id & 0xffffffffu), static_cast<std::uint32_t>(id >> 32)};
}

}  // namespace

AudioSource::~AudioSource() {
    releaseVoice();
}

AudioSystem* AudioSource::audio() const {
    return system_ ? system_ : engine().service<AudioSystem>();
}

void AudioSource::setVolume(float v) {
    // clamp would let NaN through, so it becomes silence. Without a voice the value is only
    // stored, and startVoice applies it.
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    if (!voice_) return;
    system_->device().lock()->setVolume(fromId(voice_), volume_);
}

void AudioSource::setPitch(float p) {
    pitch_ = std::isnan(p) ? 1.0f : std::max(p, 0.0f);
    if (!voice_) return;
    system_->device().lock()->setPitch(fromId(voice_), pitch_);
}

void AudioSource::play() {
    delayed_.stop();
    startVoice();
}

void AudioSource::playDelayed(float scaledSeconds) {
    delayed_.stop();
    if (!audio()) return;
    // Negated so that NaN also starts at once, like zero or less.
    if (!(scaledSeconds > 0.0f)) {
        startVoice();
        return;
    }
    delayed_ = startRoutine(playAfter(scaledSeconds));
}

Routine AudioSource::playAfter(float scaledSeconds) {
    co_await waitSeconds(scaledSeconds);
    // Not play(), which would stop the very routine running here.
    startVoice();
}

void AudioSource::stop() {
    delayed_.stop();
    if (!voice_) return;
    system_->device().lock()->stop(fromId(voice_));
}

bool AudioSource::isPlaying() const {
    if (delayed_.running()) return true;
    if (!voice_) return false;
    return system_->device().lock()->isPlaying(fromId(voice_));
}

void AudioSource::onCreate() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::startVoice() {
    AudioSystem* system = audio();
    if (!system) return;
    auto mixer = system->device().lock();
    if (!voice_) {
        voice_ = toId(mixer->createVoice());
        system_ = system;
        system->attach(*this);
    }
    const auto voice = fromId(voice_);
    // Setting the clip rewinds the voice, which play does anyway; only a new clip needs it.
    if (mixer->clip(voice) != clip) mixer->setClip(voice, clip);
    mixer->setVolume(voice, volume_);
    mixer->setPitch(voice, pitch_);
    mixer->setLoop(voice, loop);
    mixer->play(voice);
}

void AudioSource::releaseVoice() {
    if (!voice_) return;
    system_->device().lock()->releaseVoice(fromId(voice_));
    // Needs system_, so the fields are cleared last; a second call then does nothing.
    system_->detach(*this);
    voice_ = 0;
    system_ = nullptr;
}

// The caller passes its mixer and must know that a voice exists; neither is checked here.
void AudioSource::syncLoop(pm::platform::Mixer& mixer) const {
    mixer.setLoop(fromId(voice_), loop);
}

}  // namespace pm::framework
