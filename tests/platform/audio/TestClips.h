#pragma once
// Small synthesised clips for the audio tests.
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace pm::platform::testing {

inline std::shared_ptr<const AudioClip> constantClip(float level, std::size_t frames, int rate) {
    return AudioClip::mono("constant", rate, std::vector<float>(frames, level));
}

inline std::shared_ptr<const AudioClip> sineClip(float hz, float amplitude, double seconds,
                                                 int rate) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz *
                                                             static_cast<double>(i) / rate));
    }
    return AudioClip::mono("sine", rate, std::move(samples));
}

// The largest absolute sample of one channel (0 left, 1 right) of interleaved stereo.
inline float peak(std::span<const float> stereo, int channel) {
    float highest = 0.0f;
    for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2) {
        highest = std::max(highest, std::abs(stereo[i]));
    }
    return highest;
}

// Sign changes of one channel, a measure of its frequency.
inline int zeroCrossings(std::span<const float> stereo, int channel) {
    int crossings = 0;
    for (std::size_t i = static_cast<std::size_t>(channel) + 2; i < stereo.size(); i += 2) {
        if ((stereo[i - 2] < 0.0f) != (stereo[i] < 0.0f)) ++crossings;
    }
    return crossings;
}

}  // namespace pm::platform::testing
