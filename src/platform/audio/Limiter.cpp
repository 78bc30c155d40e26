/*
 * Turns down loud stereo passages by delaying the sound and lowering the gain before a peak comes
 * out. Each incoming frame queues the gain it needs, the running gain moves towards the one at the
 * queue's front, and the result is applied to the frame leaving the delay. Both channels share
 * that gain, which keeps their balance. Delay, queue and gain carry over between calls, so a sound
 * may be processed in blocks.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pm::platform {

namespace {

float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

Limiter::Limiter(int sampleRate, LimiterSettings settings) : settings_(settings) {
    if (sampleRate <= 0) throw std::invalid_argument("limiter sample rate must be positive");
    const LimiterSettings defaults;
    float& threshold = settings_.threshold;
    // Comes before the range check, since NaN would fail both comparisons and slip through.
    threshold = finiteOr(threshold, defaults.threshold);
    if (threshold <= 0.0f || threshold > 1.0f) threshold = defaults.threshold;
    const float lookAhead = std::max(finiteOr(settings_.lookAheadSeconds, 0.0f), 0.0f);
    // At least one frame, because the ramp divides by this length; 0.005 s at 48000 Hz gives 240.
    delayFrames_ = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::lround(static_cast<double>(lookAhead) * sampleRate)));
    // Starts as silence, which is what the first delayFrames_ frames put out.
    delay_.assign(2 * delayFrames_, 0.0f);
    needs_.assign(delayFrames_ + 1, Need{1.0f, 0});
    const double releaseFrames =
        static_cast<double>(std::max(finiteOr(settings_.releaseSeconds, 0.0f), 0.0f)) * sampleRate;
    // After releaseFrames frames about 37 % of the gap to the held gain is left; a release of one
    // frame or less closes it at once.
    release_ =
        releaseFrames > 1.0 ? static_cast<float>(1.0 - std::exp(-1.0 / releaseFrames)) : 1.0f;
}

void Limiter::process(std::span<float> stereo) {
    const float threshold = settings_.threshold;
    // An odd sample at the end is left untouched.
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const float inLeft = finiteOr(left, 0.0f);
        const float inRight = finiteOr(right, 0.0f);
        const float peak = std::max(std::abs(inLeft), std::abs(inRight));
        peakIn_ = std::max(peakIn_, peak);

        // The gain this frame needs counts until the frame has come out of the delay.
        const float need = peak > threshold ? threshold / peak : 1.0f;
        const std::size_t capacity = needs_.size();
        // Drops queued frames that need no more ducking than this one, as this one stays in the
        // delay longer.
        while (needsCount_ > 0 && needs_[(needsFront_ + needsCount_ - 1) % capacity].gain >= need)
            --needsCount_;
        needs_[(needsFront_ + needsCount_) % capacity] = {need, frame_};
        ++needsCount_;
        while (frame_ - needs_[needsFront_].frame > delayFrames_) {
            needsFront_ = (needsFront_ + 1) % capacity;
            --needsCount_;
        }
        ++frame_;
        const float hold = needs_[needsFront_].gain;

        // Ducking is a straight ramp that reaches the held gain within the delay, so the
        // peak meets it in full; the recovery is a slow glide.
        if (hold < gain_) {
            // Keeping the largest step holds the ramp straight. With a delay of 4, going from 1.0
            // to 0.6 takes four steps of 0.1; a step recomputed from the shrinking gap would never
            // arrive.
            attackStep_ = std::max(attackStep_, (gain_ - hold) / static_cast<float>(delayFrames_));
            gain_ = std::max(hold, gain_ - attackStep_);
        } else {
            attackStep_ = 0.0f;
            gain_ += (hold - gain_) * release_;
        }
        lowestGain_ = std::min(lowestGain_, gain_);

        float& delayedLeft = delay_[2 * at_];
        float& delayedRight = delay_[2 * at_ + 1];
        // The slot still holds the frame from delayFrames_ ago, so it must be read before the new
        // one overwrites it.
        left = std::clamp(delayedLeft * gain_, -1.0f, 1.0f);
        right = std::clamp(delayedRight * gain_, -1.0f, 1.0f);
        delayedLeft = inLeft;
        delayedRight = inRight;
        if (++at_ == delayFrames_) at_ = 0;
    }
}

float Limiter::gainReductionDb() const {
    // A lowest gain of 0.5 reads as about 6 dB.
    return lowestGain_ > 0.0f ? -20.0f * std::log10(lowestGain_) : 0.0f;
}

// Clears only the meters; gain and delay run on, so the sound is not disturbed.
void Limiter::resetMeters() {
    peakIn_ = 0.0f;
    lowestGain_ = 1.0f;
}

}  // namespace pm::platform
