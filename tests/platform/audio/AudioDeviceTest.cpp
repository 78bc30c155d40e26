#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/TestClips.h"
#include "platform/core/ScopedLogCapture.h"

namespace pm::platform {
namespace {

using testing::peak;
using testing::sineClip;

// SDL picks its driver from the environment when the audio subsystem starts.
void useDriver(const char* driver) {
    ::setenv("SDL_AUDIODRIVER", driver, 1);
}

TEST(AudioDeviceTest, SilentOnPurposeLogsNothingAndStillLetsSoundsEnd) {
    ScopedLogCapture capture;
    AudioDevice device({.sampleRate = 48000, .openDevice = false});
    EXPECT_TRUE(device.isSilent());
    EXPECT_TRUE(capture.lines().empty());

    const VoiceHandle voice = device.lock()->createVoice();
    device.lock()->setClip(voice, sineClip(440.0f, 0.5f, 0.5, 48000));
    device.lock()->play(voice);
    for (int frame = 0; frame < 24; ++frame) device.advance(0.02);  // 0.48 s
    EXPECT_TRUE(device.lock()->isPlaying(voice));
    device.advance(0.02);
    EXPECT_FALSE(device.lock()->isPlaying(voice));
}

TEST(AudioDeviceTest, WithoutADeviceItRunsSilentAndWarnsOnce) {
    useDriver("no-such-driver");
    ScopedLogCapture capture;
    AudioDevice device;
    EXPECT_TRUE(device.isSilent());
    EXPECT_EQ(capture.count(LogLevel::warning), 1u);
    const VoiceHandle voice = device.lock()->createVoice();
    device.lock()->play(voice);
    device.advance(1.0);
    EXPECT_EQ(capture.count(LogLevel::warning), 1u);
}

TEST(AudioDeviceTest, OpensTheDummyDriver) {
    useDriver("dummy");
    ScopedLogCapture capture;
    AudioDevice device({.sampleRate = 44100});
    ASSERT_FALSE(device.isSilent());
    EXPECT_EQ(capture.count(LogLevel::warning), 0u);
    EXPECT_GT(device.sampleRate(), 0);
    const VoiceHandle voice = device.lock()->createVoice();
    EXPECT_TRUE(device.lock()->isVoice(voice));
}

// A browser lets sound start only after a gesture: until then the device runs silent, so a
// cue played meanwhile ends on time instead of sounding late, and a cue played just before
// the gate opens is kept for the device.
TEST(AudioDeviceTest, AGatedDeviceWaitsSilentlyAndOpensWithTheVoicesItHas) {
    useDriver("dummy");
    ScopedLogCapture capture;
    bool allowed = false;
    AudioDevice device({.sampleRate = 48000, .openWhen = [&] { return allowed; }});
    EXPECT_TRUE(device.isSilent());

    const VoiceHandle stale = device.lock()->createVoice();
    device.lock()->setClip(stale, sineClip(440.0f, 0.5f, 0.1, 48000));
    device.lock()->play(stale);
    for (int frame = 0; frame < 10; ++frame) device.advance(0.02);
    EXPECT_FALSE(device.lock()->isPlaying(stale));
    EXPECT_TRUE(device.isSilent());

    const VoiceHandle fresh = device.lock()->createVoice();
    device.lock()->setClip(fresh, sineClip(440.0f, 0.5f, 30.0, 48000));
    device.lock()->play(fresh);
    allowed = true;
    device.advance(0.02);
    ASSERT_FALSE(device.isSilent());
    EXPECT_TRUE(device.lock()->isPlaying(fresh));
    EXPECT_EQ(capture.count(LogLevel::warning), 0u);
}

TEST(AudioDeviceTest, AGatedDeviceThatCannotOpenWarnsOnceAndStaysSilent) {
    useDriver("no-such-driver");
    ScopedLogCapture capture;
    bool allowed = false;
    AudioDevice device({.sampleRate = 48000, .openWhen = [&] { return allowed; }});
    allowed = true;
    const VoiceHandle voice = device.lock()->createVoice();
    device.lock()->setClip(voice, sineClip(440.0f, 0.5f, 0.1, 48000));
    device.lock()->play(voice);
    for (int frame = 0; frame < 10; ++frame) device.advance(0.02);
    EXPECT_TRUE(device.isSilent());
    EXPECT_FALSE(device.lock()->isPlaying(voice));
    EXPECT_EQ(capture.count(LogLevel::warning), 1u);
}

// The disk driver writes the mix to a file as raw samples in the device's format, which
// lets the test hear what the callback played.
TEST(AudioDeviceTest, TheCallbackPlaysTheMixerIntoTheDevice) {
    const std::string file = ::testing::TempDir() + "pastamill-audio-device-test.raw";
    std::remove(file.c_str());
    useDriver("disk");
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);  // write as fast as it can, not in real time
    {
        AudioDevice device({.sampleRate = 48000, .bufferFrames = 512});
        ASSERT_FALSE(device.isSilent());
        VoiceHandle voice;
        {
            auto mixer = device.lock();
            voice = mixer->createVoice();
            mixer->setClip(voice, sineClip(440.0f, 0.7f, 0.1, device.sampleRate()));
            mixer->setVolume(voice, 0.5f);
            mixer->play(voice);
        }
        // Waits for the audio thread to play the clip out; the deadline only keeps a broken
        // device from hanging the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (device.lock()->isPlaying(voice)) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the device never played";
            std::this_thread::yield();
        }
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    std::remove(file.c_str());
    ASSERT_GE(samples.size(), 2u * 4800u);
    EXPECT_NEAR(peak(samples, 0), 0.35f, 2e-3f);
    EXPECT_NEAR(peak(samples, 1), 0.35f, 2e-3f);
}

}  // namespace
}  // namespace pm::platform
