/*
 * Checks the generated sounds by their samples alone, without playing them. A table of clips
 * drives the checks that all of them share: length, loudness, a quiet end and the same result on a
 * second call. The tests after it compare clips by their rate of zero crossings, look at the seam
 * of the looping music and search for clicks. Reading just the left channel is enough, because the
 * shared checks require the clips to be mono.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "audio/SoundSynth.h"
#include "support/Clicks.h"

namespace synth = GAME::Audio::SoundSynth;
using synth::Clip;

namespace {

// Holds a function and not a finished clip, so that a test can make the same sound twice and
// compare the two.
struct ClipCase {
    const char* name;
    std::function<Clip()> make;
    double minSeconds;
    double maxSeconds;
};

class SoundSynthClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundSynthClipTest, IsAudibleInRangeAndTheSameOnEveryCall) {
    const ClipCase& c = GetParam();
    const Clip clip = c.make();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate(), synth::kSampleRate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GE(clip->lengthSeconds(), c.minSeconds);
    EXPECT_LE(clip->lengthSeconds(), c.maxSeconds);

    float peak = 0.0f;
    bool finite = true;
    for (std::size_t i = 0; i < clip->frameCount(); ++i) {
        // Tracked apart from the peak, because std::max keeps the old peak when compared with a
        // NaN, so a broken sample would otherwise go unnoticed.
        finite = finite && std::isfinite(clip->left(i));
        peak = std::max(peak, std::abs(clip->left(i)));
    }
    EXPECT_TRUE(finite);
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);

    const Clip again = c.make();
    ASSERT_EQ(again->frameCount(), clip->frameCount());
    // Exact equality is meant: noise without a fixed seed, or state kept between calls, would show
    // up. Every 97th sample is enough for that and keeps the loop short.
    for (std::size_t i = 0; i < clip->frameCount(); i += 97)
        ASSERT_EQ(again->left(i), clip->left(i));
}

TEST_P(SoundSynthClipTest, EndsAtRestSoNoClickIsHeard) {
    const Clip clip = GetParam().make();
    // A clip that stops away from zero makes the output jump, which is heard as a click. The limit
    // is one hundredth of full scale.
    EXPECT_LT(std::abs(clip->left(clip->frameCount() - 1)), 0.01f);
}

// The chimes are wrapped in lambdas since they take a step number, while the other functions can
// be passed as they are.
INSTANTIATE_TEST_SUITE_P(
    Clips, SoundSynthClipTest,
    ::testing::Values(ClipCase{"Plop", synth::pastaInCargoPlop, 0.05, 0.5},
                      ClipCase{"Cut", synth::pastaSlicedCut, 0.03, 0.3},
                      ClipCase{"Thud", synth::pastaPartOnGroundThud, 0.1, 0.5},
                      ClipCase{"Fanfare", synth::confettiFanfare, 0.8, 3.0},
                      ClipCase{"Chime1", [] { return synth::progressBarChime(1); }, 0.2, 1.0},
                      ClipCase{"Chime2", [] { return synth::progressBarChime(2); }, 0.2, 1.0},
                      ClipCase{"Chime3", [] { return synth::progressBarChime(3); }, 0.2, 1.0},
                      ClipCase{"EngineGo", synth::engineGo, 0.5, 3.0},
                      ClipCase{"EngineStart", synth::engineStart, 0.5, 3.0},
                      ClipCase{"Music", synth::backgroundMusic, 4.0, 30.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Upward zero crossings per second: the pitch of a clean tone.
double crossingsPerSecond(const Clip& clip, double seconds) {
    int crossings = 0;
    const std::size_t n = static_cast<std::size_t>(seconds * clip->sampleRate());
    for (std::size_t i = 1; i < n && i < clip->frameCount(); ++i)
        if (clip->left(i - 1) < 0.0f && clip->left(i) >= 0.0f) ++crossings;
    return crossings / seconds;
}

TEST(SoundSynthTest, TheProgressBarChimesRiseStepByStep) {
    // A tenth of a second fits in every chime, as the table above asks for at least 0.2 seconds.
    const double one = crossingsPerSecond(synth::progressBarChime(1), 0.1);
    const double two = crossingsPerSecond(synth::progressBarChime(2), 0.1);
    const double three = crossingsPerSecond(synth::progressBarChime(3), 0.1);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    // Steps beyond the three take the nearest.
    EXPECT_EQ(synth::progressBarChime(0)->frameCount(), synth::progressBarChime(1)->frameCount());
    EXPECT_EQ(synth::progressBarChime(9)->left(1000), synth::progressBarChime(3)->left(1000));
}

TEST(SoundSynthTest, TheMusicLoopsOnWholeBeatsWithAQuietSeam) {
    const Clip music = synth::backgroundMusic();
    // A beat lasts 0.6 seconds. The music must hold a whole number of them, or the rhythm would
    // stumble each time it starts over.
    const double beats = music->lengthSeconds() / 0.6;
    EXPECT_NEAR(beats, std::round(beats), 1e-6);
    EXPECT_LT(std::abs(music->left(0)), 0.01f);
    // At the loop the last sample is followed by the first; with both below 0.01 the step between
    // them stays under 0.02.
    EXPECT_LT(std::abs(music->left(music->frameCount() - 1)), 0.01f);
}

// The windows differ because the cut may be as short as 0.03 seconds by the table. Both results
// are per second, so they can still be compared.
TEST(SoundSynthTest, TheThudSitsBelowTheCut) {
    EXPECT_LT(crossingsPerSecond(synth::pastaPartOnGroundThud(), 0.1),
              crossingsPerSecond(synth::pastaSlicedCut(), 0.05));
}

// A click is a sample that jumps out of its neighbourhood, like the one-sample impulses a
// sparkle made of single samples would give. The engines are left out: a sawtooth's steps are
// their buzz.
TEST(SoundSynthTest, NoClipButTheEnginesHasAClick) {
    const std::pair<const char*, Clip> clips[] = {
        {"Plop", synth::pastaInCargoPlop()},      {"Cut", synth::pastaSlicedCut()},
        {"Thud", synth::pastaPartOnGroundThud()}, {"Fanfare", synth::confettiFanfare()},
        {"Chime1", synth::progressBarChime(1)},   {"Chime2", synth::progressBarChime(2)},
        {"Chime3", synth::progressBarChime(3)},   {"Music", synth::backgroundMusic()},
    };
    for (const auto& [name, clip] : clips) {
        // clicksIn takes plain samples, so the clip's one channel is copied out first.
        std::vector<float> samples(clip->frameCount());
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = clip->left(i);
        const auto clicks = pm::testing::clicksIn(samples);
        EXPECT_TRUE(clicks.empty())
            << name << ": " << clicks.size() << " clicks, the first at sample "
            << (clicks.empty() ? 0 : clicks.front());
    }
}

}  // namespace
