/*
 * Plays a clip by moving a fractional place through it and adding the interpolated samples to the
 * caller's buffer. Each move or seek of a playing voice is followed by atEnd(), which wraps or
 * stops it, so mix() can rely on the place lying inside the clip.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pm::platform {

void AudioVoice::setClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    stop();
}

void AudioVoice::setPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::max(pitch, 0.0f) : 0.0f;
}

void AudioVoice::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioVoice::play() {
    frame_ = 0.0;
    // An empty clip never starts, which keeps atEnd() from wrapping by a length of zero.
    playing_ = clip_ && clip_->frameCount() > 0;
}

void AudioVoice::stop() {
    playing_ = false;
    frame_ = 0.0;
}

double AudioVoice::position() const {
    return clip_ ? frame_ / clip_->sampleRate() : 0.0;
}

void AudioVoice::setPosition(double seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    frame_ =
        std::clamp(seconds * clip_->sampleRate(), 0.0, static_cast<double>(clip_->frameCount()));
    // Seeking to the very end wraps a looping voice to the start and stops any other; a stopped
    // voice just keeps the place.
    if (playing_) atEnd();
}

// Wraps or stops once the place has run off the end; true when the voice stopped.
bool AudioVoice::atEnd() {
    const auto frames = static_cast<double>(clip_->frameCount());
    if (frame_ < frames) return false;
    if (loop_) {
        frame_ = std::fmod(frame_, frames);
        return false;
    }
    stop();
    return true;
}

void AudioVoice::mix(float* out, std::size_t frames, int outputRate, float gain) {
    if (!playing_) return;
    const AudioClip& clip = *clip_;
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output moves 0.91875.
    const double step = static_cast<double>(pitch_) * clip.sampleRate() / outputRate;
    if (step <= 0.0) return;
    if (out == nullptr) {
        // One jump may pass the end several times: in a looping clip of 1000 frames, 900 plus 2300
        // lands on 200.
        frame_ += step * static_cast<double>(frames);
        atEnd();
        return;
    }
    const std::size_t count = clip.frameCount();
    const float amplitude = volume_ * gain;
    for (std::size_t i = 0; i < frames; ++i) {
        // Linear interpolation between the two clip frames around the place; past the last
        // frame a looping clip continues with its first, any other with silence.
        const auto first = static_cast<std::size_t>(frame_);
        // At place 10.25, frame 10 counts 0.75 and frame 11 counts 0.25.
        const auto k = static_cast<float>(frame_ - static_cast<double>(first));
        const std::size_t second = first + 1;
        float l = clip.left(first) * (1.0f - k);
        float r = clip.right(first) * (1.0f - k);
        if (second < count || loop_) {
            const std::size_t next = second < count ? second : 0;
            l += clip.left(next) * k;
            r += clip.right(next) * k;
        }
        out[2 * i] += l * amplitude;
        out[2 * i + 1] += r * amplitude;
        frame_ += step;
        // The rest of the buffer stays as it is, with whatever was mixed there before.
        if (atEnd()) return;
    }
}

}  // namespace pm::platform
