#pragma once
// The master bus's safety net: a look-ahead peak limiter on interleaved float stereo. Below
// its threshold it only delays the signal, sample for sample; a peak above it is met by a
// gain that has already ramped down by the time the peak comes out, and recovers slowly
// afterwards, so the music under a loud moment dips once instead of pumping. A last clamp to
// [-1, 1] catches whatever is left. Pure computation that allocates nothing after
// construction, fit for an audio callback.
#include <cstddef>
#include <span>
#include <vector>

namespace pm::platform {

struct LimiterSettings {
    float threshold = 0.891f;          // -1 dBFS: the loudest sample let through
    float lookAheadSeconds = 0.0015f;  // the delay, and the time the gain has to duck
    float releaseSeconds = 0.25f;      // time constant of the gain's recovery
};

class Limiter {
  public:
    explicit Limiter(int sampleRate, LimiterSettings settings = {});

    // Limits `stereo` in place (its size / 2 frames); the output runs latencyFrames() behind.
    void process(std::span<float> stereo);

    std::size_t latencyFrames() const { return delayFrames_; }
    float threshold() const { return settings_.threshold; }

    // Since the last resetMeters(): the loudest sample that came in, and the lowest gain
    // applied (1 when the limiter never acted).
    float peakIn() const { return peakIn_; }
    float lowestGain() const { return lowestGain_; }
    // The deepest cut in gain, in decibels (0 or more).
    float gainReductionDb() const;
    void resetMeters();

  private:
    LimiterSettings settings_;
    std::size_t delayFrames_;
    std::vector<float> delay_;  // delayFrames_ stereo frames, a ring
    std::size_t at_ = 0;        // the ring's oldest frame, the next to come out
    // The gains needed by the frames in the ring and the one coming in, as a queue whose
    // values rise from front to back: its front is the lowest gain any of them needs.
    struct Need {
        float gain;
        std::size_t frame;
    };
    std::vector<Need> needs_;  // a ring of delayFrames_ + 1
    std::size_t needsFront_ = 0;
    std::size_t needsCount_ = 0;
    std::size_t frame_ = 0;  // frames taken in so far
    float gain_ = 1.0f;
    float attackStep_ = 0.0f;  // gain lost per frame while ducking
    float release_;            // share of the way back to hold_ made per frame
    float peakIn_ = 0.0f;
    float lowestGain_ = 1.0f;
};

}  // namespace pm::platform
