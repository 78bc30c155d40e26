#include "platform/audio/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace pm::platform {
namespace {

constexpr int kRate = 48000;

// Interleaved stereo of a sine on both channels, `amplitude` per frame from `level`.
template <class Level>
std::vector<float> sine(double seconds, double hz, Level level) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const auto v = static_cast<float>(level(t) * std::sin(2.0 * std::numbers::pi * hz * t));
        out[2 * i] = v;
        out[2 * i + 1] = v;
    }
    return out;
}

float peakOf(const std::vector<float>& stereo, std::size_t fromFrame, std::size_t toFrame) {
    float p = 0.0f;
    for (std::size_t i = 2 * fromFrame; i < 2 * toFrame && i < stereo.size(); ++i)
        p = std::max(p, std::abs(stereo[i]));
    return p;
}

TEST(LimiterTest, BelowTheThresholdTheSignalOnlyComesOutLater) {
    Limiter limiter(kRate);
    const auto in = sine(0.2, 440.0, [](double) { return 0.85; });
    auto out = in;
    limiter.process(out);
    const std::size_t d = limiter.latencyFrames();
    ASSERT_GT(d, 0u);
    ASSERT_LT(d, static_cast<std::size_t>(kRate / 200)) << "no more than 5 ms late";
    for (std::size_t i = 0; i < 2 * d; ++i) EXPECT_EQ(out[i], 0.0f);
    for (std::size_t i = 2 * d; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - 2 * d]) << i;
    EXPECT_EQ(limiter.lowestGain(), 1.0f);
    EXPECT_EQ(limiter.gainReductionDb(), 0.0f);
    EXPECT_NEAR(limiter.peakIn(), 0.85f, 1e-3f);
}

// Music at 0.5 with a burst at twice full scale from 0.5 s to 0.55 s.
TEST(LimiterTest, ALoudBurstIsHeldToTheThresholdAndTheGainComesBackSmoothly) {
    Limiter limiter(kRate);
    const auto in = sine(2.5, 330.0, [](double t) { return t >= 0.5 && t < 0.55 ? 2.0 : 0.5; });
    auto out = in;
    limiter.process(out);
    const std::size_t d = limiter.latencyFrames();
    const auto at = [](double seconds) { return static_cast<std::size_t>(seconds * kRate); };

    EXPECT_LE(peakOf(out, 0, out.size() / 2), limiter.threshold() + 1e-4f) << "nothing passes";
    EXPECT_NEAR(limiter.gainReductionDb(), 20.0f * std::log10(2.0f / limiter.threshold()), 0.05f);
    // Untouched until the ramp before the burst, which starts no earlier than the delay.
    for (std::size_t i = 0; i < 2 * (at(0.5) - d); ++i) ASSERT_EQ(out[i + 2 * d], in[i]) << i / 2;

    // After the burst the music comes back as one glide up, never dipping again: the gain
    // measured peak to peak over each 10 ms only grows, and ends close to unity.
    float previous = 0.0f;
    for (double t = 0.56; t < 2.45; t += 0.01) {
        const float gain = peakOf(out, at(t) + d, at(t + 0.01) + d) / 0.5f;
        EXPECT_GE(gain, previous - 1e-3f) << "at " << t << " s";
        previous = gain;
    }
    EXPECT_GT(previous, 0.98f);
}

TEST(LimiterTest, TheDuckIsARampNotAStep) {
    Limiter limiter(kRate);
    std::vector<float> in(2 * 4800, 0.0f);
    for (std::size_t i = 0; i < 4800; ++i) in[2 * i] = in[2 * i + 1] = 0.5f;
    in[2 * 2400] = in[2 * 2400 + 1] = 8.0f;  // one sample far past full scale
    auto out = in;
    limiter.process(out);
    EXPECT_LE(peakOf(out, 0, 4800), limiter.threshold() + 1e-4f);
    // A step of the whole duck in one sample would click; the ramp spreads it over the delay.
    const float duck = 0.5f * (1.0f - limiter.threshold() / 8.0f);
    float steepest = 0.0f;
    const std::size_t spike = 2400 + limiter.latencyFrames();
    for (std::size_t i = limiter.latencyFrames() + 1; i < 4800; ++i) {
        if (i == spike || i == spike + 1) continue;  // into and out of the spike itself
        steepest = std::max(steepest, std::abs(out[2 * i] - out[2 * i - 2]));
    }
    EXPECT_LT(steepest, 2.0f * duck / static_cast<float>(limiter.latencyFrames()));
}

TEST(LimiterTest, BlockSizesDoNotChangeTheOutput) {
    const auto in = sine(0.3, 150.0, [](double t) { return 0.4 + 3.0 * t; });
    Limiter whole(kRate);
    auto once = in;
    whole.process(once);
    Limiter pieces(kRate);
    auto blocks = in;
    const std::size_t sizes[] = {1, 7, 64, 333, 1024};
    std::size_t at = 0;
    for (int n = 0; at < blocks.size() / 2; ++n) {
        const std::size_t frames = std::min(sizes[n % 5], blocks.size() / 2 - at);
        pieces.process(std::span<float>(blocks).subspan(2 * at, 2 * frames));
        at += frames;
    }
    EXPECT_EQ(once, blocks);
}

TEST(LimiterTest, NonFiniteSamplesComeOutAsSilence) {
    Limiter limiter(kRate);
    std::vector<float> in(2 * 400, 0.25f);
    in[100] = std::numeric_limits<float>::quiet_NaN();
    in[101] = std::numeric_limits<float>::infinity();
    limiter.process(in);
    for (float s : in) {
        ASSERT_TRUE(std::isfinite(s));
        ASSERT_LE(std::abs(s), 0.25f);
    }
    EXPECT_EQ(limiter.lowestGain(), 1.0f) << "a bad sample does not duck the rest";
}

}  // namespace
}  // namespace pm::platform
