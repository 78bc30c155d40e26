/*
 * Builds clips and refuses malformed ones. mono() and stereo() only fix the channel count; the
 * checks sit in the constructor both go through, so a finished clip has a positive rate and whole
 * frames.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace pm::platform {

std::shared_ptr<const AudioClip> AudioClip::mono(std::string name, int sampleRate,
                                                 std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, 1, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::stereo(std::string name, int sampleRate,
                                                   std::vector<float> interleaved) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, 2,
                                             std::move(interleaved));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {
    // The messages use name_, as the name parameter has been moved from by now.
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument("audio clip '" + name_ + "': 1 or 2 channels");
    }
    // Needs the channel check before it, which rules out dividing by zero. Five stereo samples are
    // refused, while an empty clip passes.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument("audio clip '" + name_ + "': stereo samples come in pairs");
    }
}

}  // namespace pm::platform
