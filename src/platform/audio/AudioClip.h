#pragma once
// A sound held in memory: float samples in [-1, 1], mono or stereo (interleaved left,
// right), at its own sample rate. Clips are immutable and shared, so a voice on the audio
// thread can keep playing one the game has already let go of.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace pm::platform {

class AudioClip {
  public:
    static std::shared_ptr<const AudioClip> mono(std::string name, int sampleRate,
                                                 std::vector<float> samples);
    static std::shared_ptr<const AudioClip> stereo(std::string name, int sampleRate,
                                                   std::vector<float> interleaved);

    // Prefer mono() and stereo(); public only so that make_shared can reach it. Throws
    // std::invalid_argument for a rate that is not positive, a channel count other than 1
    // or 2, or a stereo sample count that is odd.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double lengthSeconds() const { return static_cast<double>(frameCount()) / sampleRate_; }

    // Sample of one frame; a mono clip gives the same sample on both channels.
    float left(std::size_t frame) const { return samples_[frame * channels_]; }
    float right(std::size_t frame) const { return samples_[frame * channels_ + channels_ - 1]; }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace pm::platform
