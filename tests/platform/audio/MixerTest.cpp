/*
 * Runs the Mixer directly, with no audio device or thread, and checks both the samples it produces
 * and the state of its voices. Tests start voices through playing and pull interleaved stereo
 * through render. Time moves only by the frames rendered or advanced, so the order and size of
 * those calls decide where a voice stands when it is checked.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/TestClips.h"

namespace pm::platform {
namespace {

using testing::constantClip;
using testing::peak;
using testing::sineClip;
using testing::zeroCrossings;

// Two floats per frame, left then right. Rendering also moves the voices on, so some tests call
// this only to pass time and drop the result.
std::vector<float> render(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.render(out);
    return out;
}

// The clip is set before play because changing a voice's clip stops it.
VoiceHandle playing(Mixer& mixer, std::shared_ptr<const AudioClip> clip, float pitch = 1.0f) {
    const VoiceHandle voice = mixer.createVoice();
    mixer.setClip(voice, std::move(clip));
    mixer.setPitch(voice, pitch);
    mixer.play(voice);
    return voice;
}

TEST(MixerTest, PitchChangesHowLongAClipPlays) {
    struct Case {
        int clipRate;
        int outputRate;
        float pitch;
        // This is 4800 * outputRate / (clipRate * pitch): 4800 * 44100 / 48000 = 4410 for the last
        // case.
        std::size_t framesToEnd;  // output frames until the 4800-frame clip has played
    };
    const Case cases[] = {
        {48000, 48000, 1.0f, 4800}, {48000, 48000, 2.0f, 2400}, {48000, 48000, 0.5f, 9600},
        {24000, 48000, 1.0f, 9600}, {24000, 48000, 2.0f, 4800}, {48000, 44100, 1.0f, 4410},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clipRate << " Hz clip at pitch " << c.pitch
                                          << " into " << c.outputRate << " Hz");
        Mixer mixer(c.outputRate);
        const VoiceHandle voice = playing(mixer, constantClip(0.5f, 4800, c.clipRate), c.pitch);
        // Stopping one frame short pins the end exactly: the voice must still sound here and be
        // finished after one more frame.
        const auto before = render(mixer, c.framesToEnd - 1);
        EXPECT_TRUE(mixer.isPlaying(voice));
        EXPECT_GT(before.back(), 0.0f);
        render(mixer, 1);
        EXPECT_FALSE(mixer.isPlaying(voice));
        EXPECT_EQ(peak(render(mixer, 16), 0), 0.0f);
    }
}

TEST(MixerTest, PitchTwoPlaysASineAnOctaveUp) {
    Mixer mixer(48000);
    const auto clip = sineClip(441.0f, 0.5f, 1.0, 48000);
    playing(mixer, clip, 1.0f);
    const int normal = zeroCrossings(render(mixer, 4800), 0);
    // A second mixer keeps the first voice, which is still playing, out of the count.
    Mixer faster(48000);
    playing(faster, clip, 2.0f);
    const int doubled = zeroCrossings(render(faster, 4800), 0);
    // A sine crosses zero twice a cycle: 44.1 cycles give about 88 crossings, and pitch 2 about
    // 176.
    EXPECT_NEAR(normal, 88, 1);  // 441 Hz over 0.1 s
    EXPECT_NEAR(doubled, 2 * normal, 2);
}

TEST(MixerTest, AMixedSineHasItsPeakOnBothChannels) {
    Mixer mixer(48000);
    playing(mixer, sineClip(440.0f, 0.6f, 0.5, 48000));
    const auto out = render(mixer, 4800);
    EXPECT_NEAR(peak(out, 0), 0.6f, 1e-3f);
    EXPECT_NEAR(peak(out, 1), 0.6f, 1e-3f);
}

TEST(MixerTest, VolumeAndMasterVolumeScaleTheSamples) {
    struct Case {
        float volume;
        float master;
        float expected;
    };
    // The expected level is 0.8 * volume * master, so 0.8 * 0.5 * 0.5 = 0.2.
    const Case cases[] = {{1.0f, 1.0f, 0.8f},
                          {0.5f, 1.0f, 0.4f},
                          {0.5f, 0.5f, 0.2f},
                          {0.0f, 1.0f, 0.0f},
                          {3.0f, 1.0f, 0.8f}};  // volume stops at 1
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "volume " << c.volume << ", master " << c.master);
        Mixer mixer(48000);
        const VoiceHandle voice = playing(mixer, constantClip(0.8f, 4800, 48000));
        mixer.setVolume(voice, c.volume);
        mixer.setMasterVolume(c.master);
        const auto out = render(mixer, 100);
        EXPECT_FLOAT_EQ(out[0], c.expected);
        // Sample 199 is the right channel of the hundredth frame, so the two checks cover both
        // channels and both ends of the block.
        EXPECT_FLOAT_EQ(out[199], c.expected);
    }
}

TEST(MixerTest, ALoopingVoiceKeepsPlayingAndWraps) {
    Mixer mixer(48000);
    const VoiceHandle voice = playing(mixer, constantClip(0.5f, 480, 48000));
    mixer.setLoop(voice, true);
    // Three whole passes and a quarter of a fourth: a gap at a seam would show up as a sample
    // other than 0.5, and the position must count from the last wrap, 120 frames in.
    const auto out = render(mixer, 480 * 3 + 120);
    EXPECT_TRUE(mixer.isPlaying(voice));
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 0.5f) << "sample " << i;
    EXPECT_NEAR(mixer.position(voice), 120.0 / 48000.0, 1e-9);
}

TEST(MixerTest, StopEndsTheVoiceAndRewinds) {
    Mixer mixer(48000);
    const VoiceHandle voice = playing(mixer, constantClip(0.5f, 4800, 48000));
    // Moves the voice off the start, so that the zero position below proves a rewind.
    render(mixer, 100);
    mixer.stop(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixer.position(voice), 0.0);
    EXPECT_EQ(peak(render(mixer, 100), 0), 0.0f);
}

TEST(MixerTest, InterpolatesBetweenSamplesWhenPlayedSlowly) {
    // At 4 Hz and half pitch the seven output frames read the clip at 0, 0.5, 1, 1.5, 2, 2.5 and
    // 3; position 0.5 lies midway between 0 and 1 and gives 0.5.
    Mixer mixer(4);
    playing(mixer, AudioClip::mono("ramp", 4, {0.0f, 1.0f, 0.0f}), 0.5f);
    const auto out = render(mixer, 7);
    const std::vector<float> left{out[0], out[2], out[4], out[6], out[8], out[10], out[12]};
    // The last half step runs from the final sample into silence.
    EXPECT_EQ(left, (std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f}));
}

TEST(MixerTest, StereoClipsKeepTheirChannelsAndVoicesAddUpPastFullScale) {
    Mixer mixer(48000);
    // The channels differ in sign and size, so a swap or a downmix to mono would change the sums:
    // 0.5 + 0.75 on the left, -0.25 - 0.9 on the right.
    playing(mixer, AudioClip::stereo("pair", 48000, {0.5f, -0.25f, 0.5f, -0.25f}));
    playing(mixer, AudioClip::stereo("loud", 48000, {0.75f, -0.9f, 0.75f, -0.9f}));
    const auto out = render(mixer, 1);
    // The plain sum: keeping it in range is the limiter's job, not a clamp's.
    EXPECT_FLOAT_EQ(out[0], 1.25f);
    EXPECT_FLOAT_EQ(out[1], -1.15f);
}

TEST(MixerTest, AdvanceMovesVoicesOnWithoutMixing) {
    Mixer mixer(48000);
    const VoiceHandle voice = playing(mixer, constantClip(0.5f, 4800, 48000), 2.0f);
    // At pitch 2 this covers 4798 clip frames, two short of the end, which the single frame below
    // then reaches.
    mixer.advance(2399);
    EXPECT_TRUE(mixer.isPlaying(voice));
    EXPECT_NEAR(mixer.position(voice), 4798.0 / 48000.0, 1e-9);
    mixer.advance(1);
    EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST(MixerTest, AReleasedHandleNeverReachesTheVoiceThatReusedItsSlot) {
    Mixer mixer(48000);
    const VoiceHandle old = mixer.createVoice();
    EXPECT_TRUE(mixer.releaseVoice(old));
    const VoiceHandle fresh = playing(mixer, constantClip(0.5f, 4800, 48000));
    // Without this reuse the checks below would prove nothing; with it, the index alone cannot
    // tell the two handles apart.
    ASSERT_EQ(fresh.index, old.index);
    // Calls through the stale handle must do nothing: the new voice keeps playing at its default
    // volume of 1, and a second release reports false without lowering the voice count.
    mixer.stop(old);
    mixer.setVolume(old, 0.0f);
    EXPECT_FALSE(mixer.releaseVoice(old));
    EXPECT_FALSE(mixer.isPlaying(old));
    EXPECT_TRUE(mixer.isPlaying(fresh));
    EXPECT_EQ(mixer.volume(fresh), 1.0f);
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(MixerTest, ChangingTheClipStopsTheVoice) {
    Mixer mixer(48000);
    const VoiceHandle voice = playing(mixer, constantClip(0.5f, 4800, 48000));
    render(mixer, 10);
    mixer.setClip(voice, constantClip(0.25f, 4800, 48000));
    EXPECT_FALSE(mixer.isPlaying(voice));
    // A null clip is accepted and leaves the voice in place but empty, so play has no effect on
    // it.
    mixer.setClip(voice, nullptr);
    mixer.play(voice);  // nothing to play
    EXPECT_FALSE(mixer.isPlaying(voice));
}

}  // namespace
}  // namespace pm::platform
