/*
 * Keeps voices in a table of slots addressed by index and generation, and sums them into one
 * stereo buffer. createVoice() takes a slot from the free list before growing the table, and
 * releaseVoice() returns it under a new generation, so find() turns away handles from the slot's
 * earlier lives. The per-voice calls go through find() and do nothing, or return a fixed default,
 * when it gives null. render() and advance() drive the same AudioVoice::mix, one with a buffer and
 * one without.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace pm::platform {

Mixer::Mixer(int outputRate) : outputRate_(outputRate) {
    if (outputRate_ <= 0) throw std::invalid_argument("mixer output rate must be positive");
}

void Mixer::setOutputRate(int outputRate) {
    if (outputRate <= 0) throw std::invalid_argument("mixer output rate must be positive");
    outputRate_ = outputRate;
}

VoiceHandle Mixer::createVoice() {
    std::uint32_t index;
    if (freeSlots_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    // Taken only after the table has grown, since emplace_back may move the slots and leave an
    // earlier reference dangling.
    Slot& slot = slots_[index];
    slot.used = true;
    slot.voice = AudioVoice{};
    ++voiceCount_;
    return {index, slot.generation};
}

bool Mixer::releaseVoice(VoiceHandle voice) {
    if (!find(voice)) return false;
    Slot& slot = slots_[voice.index];
    slot.used = false;
    slot.voice = AudioVoice{};  // lets go of the clip now
    // A handle {3, 1} stops matching once slot 3 reaches generation 2. A counter that wraps skips
    // 0, which would make the slot's next handle read as empty.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(voice.index);
    --voiceCount_;
    return true;
}

AudioVoice* Mixer::find(VoiceHandle voice) {
    // as_const selects the const overload; without it this function would call itself without end.
    return const_cast<AudioVoice*>(std::as_const(*this).find(voice));
}

// The pointer leads into slots_, so it must not be kept across a createVoice() that may grow the
// table.
const AudioVoice* Mixer::find(VoiceHandle voice) const {
    if (voice.empty() || voice.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[voice.index];
    return slot.used && slot.generation == voice.generation ? &slot.voice : nullptr;
}

void Mixer::setClip(VoiceHandle voice, std::shared_ptr<const AudioClip> clip) {
    if (AudioVoice* v = find(voice)) v->setClip(std::move(clip));
}

std::shared_ptr<const AudioClip> Mixer::clip(VoiceHandle voice) const {
    const AudioVoice* v = find(voice);
    return v ? v->clip() : nullptr;
}

void Mixer::setPitch(VoiceHandle voice, float pitch) {
    if (AudioVoice* v = find(voice)) v->setPitch(pitch);
}

float Mixer::pitch(VoiceHandle voice) const {
    const AudioVoice* v = find(voice);
    return v ? v->pitch() : 1.0f;
}

void Mixer::setVolume(VoiceHandle voice, float volume) {
    if (AudioVoice* v = find(voice)) v->setVolume(volume);
}

float Mixer::volume(VoiceHandle voice) const {
    const AudioVoice* v = find(voice);
    return v ? v->volume() : 0.0f;
}

void Mixer::setLoop(VoiceHandle voice, bool loop) {
    if (AudioVoice* v = find(voice)) v->setLoop(loop);
}

bool Mixer::loop(VoiceHandle voice) const {
    const AudioVoice* v = find(voice);
    return v && v->loop();
}

void Mixer::play(VoiceHandle voice) {
    if (AudioVoice* v = find(voice)) v->play();
}

void Mixer::stop(VoiceHandle voice) {
    if (AudioVoice* v = find(voice)) v->stop();
}

bool Mixer::isPlaying(VoiceHandle voice) const {
    const AudioVoice* v = find(voice);
    return v && v->isPlaying();
}

double Mixer::position(VoiceHandle voice) const {
    const AudioVoice* v = find(voice);
    return v ? v->position() : 0.0;
}

void Mixer::setPosition(VoiceHandle voice, double seconds) {
    if (AudioVoice* v = find(voice)) v->setPosition(seconds);
}

void Mixer::setMasterVolume(float volume) {
    // std::clamp would let NaN through, so anything not finite, infinity included, becomes
    // silence.
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void Mixer::render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    // An odd last sample is cleared but never mixed: 7 samples make 3 frames.
    const std::size_t frames = out.size() / 2;
    for (Slot& slot : slots_) {
        if (slot.used) slot.voice.mix(out.data(), frames, outputRate_, masterVolume_);
    }
}

void Mixer::advance(std::size_t frames) {
    for (Slot& slot : slots_) {
        if (slot.used) slot.voice.mix(nullptr, frames, outputRate_, 0.0f);
    }
}

}  // namespace pm::platform
