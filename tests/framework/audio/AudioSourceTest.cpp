/*
 * Plays sound sources through an audio system built without a device and checks them in two ways:
 * by what isPlaying reports and by the samples the mixer gives out. The fixture steps the engine
 * in frames of a sixtieth of a second, which moves delays and clip ends along, while loudness
 * renders a short block straight from the mixer. Rendering moves the voices on too, so the tests
 * that count frames to a clip's end do not call loudness on the way. The last two tests build
 * their own engine, one with no audio system and one with a system that is not handed the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/audio/AudioSource.h"
#include "framework/audio/AudioSystem.h"
#include "framework/core/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

using namespace pm::framework;
using pm::platform::AudioClip;

namespace {

// Sixty of these make one real second, so the tests turn seconds into frame counts by multiplying
// by 60: a 0.5 s clip at normal pitch lasts 30 frames.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRate = 48000;  // the silent mixer's rate, so clips play without resampling

// Every sample has the same level, so the peak does not depend on how far the clip has played. The
// length is seconds times the rate: 0.5 s gives 24000 samples.
std::shared_ptr<const AudioClip> constantClip(float level, double seconds) {
    return AudioClip::mono("constant", kRate,
                           std::vector<float>(static_cast<std::size_t>(seconds * kRate), level));
}

// The system is registered twice for two purposes: provide is how the sources find it, and
// addSystem puts it into the engine's frame.
struct AudioSourceTest : ::testing::Test {
    AudioSourceTest() {
        engine.provide<AudioSystem>(&audio);
        engine.addSystem(audio);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }

    AudioSource& source(std::shared_ptr<const AudioClip> clip = constantClip(0.5f, 1.0)) {
        AudioSource& s = engine.createObject("sound").addComponent<AudioSource>();
        s.clip = std::move(clip);
        return s;
    }

    // The loudest sample of the next few frames of the mix (which moves the voices on a little).
    float loudness() {
        // 64 frames of two channels, about 1.3 ms at 48 kHz, which is short beside an engine frame
        // of 16.7 ms.
        std::vector<float> out(64 * 2);
        audio.mixer().render(out);
        float peak = 0.0f;
        for (float v : out) peak = std::max(peak, std::abs(v));
        return peak;
    }

    // Declared before audio, whose constructor takes it. Members are destroyed in reverse, so the
    // audio system goes first and sources still in the engine outlive it.
    Engine engine;
    AudioSystem audio{engine, false};
};

TEST_F(AudioSourceTest, PlayAndStopInASilentSystem) {
    EXPECT_FALSE(audio.hasDevice());
    AudioSource& s = source();
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GT(loudness(), 0.0f);
    s.stop();
    // No frame runs between stop and these checks, so both the state and the mix must change at
    // once.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(loudness(), 0.0f);
    s.play();  // and again, from the start
    EXPECT_TRUE(s.isPlaying());
}

// Both cases share one engine and mixer, so the silence checked in the second pass also needs the
// first pass's source to have stayed stopped.
TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsTheSound) {
    struct Case {
        const char* name;
        void (*turnOff)(AudioSource&);
    };
    const Case cases[] = {
        {"disable", [](AudioSource& s) { s.setEnabled(false); }},
        {"deactivate", [](AudioSource& s) { s.sceneObject().setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& s = source();
        s.play();
        c.turnOff(s);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(loudness(), 0.0f);
    }
}

TEST_F(AudioSourceTest, PlayingWithoutAClipPlaysNothing) {
    AudioSource& s = source(nullptr);
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(loudness(), 0.0f);
}

// The end comes after 60 / pitch frames: pitch 2 gives 30 and pitch 0.5 gives 120, while the time
// scale plays no part. Checking one frame before the end and again at the end pins it to a single
// frame.
TEST_F(AudioSourceTest, AClipEndsAfterItsLengthInRealTimeWhateverTheTimeScale) {
    struct Case {
        float timeScale;
        float pitch;
        int framesToEnd;  // real frames at 60 a second, for a 1 s clip
    };
    for (const Case c :
         {Case{1, 1, 60}, Case{2, 1, 60}, Case{0.5f, 1, 60}, Case{2, 2, 30}, Case{1, 0.5f, 120}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", pitch " << c.pitch);
        engine.time().timeScale = c.timeScale;
        AudioSource& s = source();
        s.setPitch(c.pitch);
        s.play();
        frames(c.framesToEnd - 1);
        EXPECT_TRUE(s.isPlaying());
        frames(1);
        EXPECT_FALSE(s.isPlaying());
    }
}

// The clip lasts 30 frames, so 120 frames are four passes. Once the loop is turned off, at most
// one pass remains, which the last 30 frames cover.
TEST_F(AudioSourceTest, ALoopingClipPlaysOnUntilLoopingIsTurnedOff) {
    AudioSource& s = source(constantClip(0.5f, 0.5));
    s.loop = true;
    s.play();
    frames(120);
    EXPECT_TRUE(s.isPlaying());
    s.loop = false;  // the field is followed while playing: the current pass is the last
    frames(30);
    EXPECT_FALSE(s.isPlaying());
}

// A delay of zero may start the voice before the loop flag is set, so the flag has to reach a
// voice that is already playing. 90 frames are three passes of the clip.
TEST_F(AudioSourceTest, LoopingSetJustAfterAnImmediateStartStillLoops) {
    AudioSource& s = source(constantClip(0.5f, 0.5));
    s.playDelayed(0.0f);
    s.loop = true;
    frames(90);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, ADelayedPlayStartsAfterScaledSeconds) {
    engine.time().timeScale = 2.0f;
    AudioSource& s = source();
    s.playDelayed(1.0f);
    // Waiting to start counts as playing, so a pool will not hand this source out again.
    EXPECT_TRUE(s.isPlaying());
    // Each frame adds 2/60 of a scaled second, so the start is due at frame 30 and the 29 frames
    // before it must be silent.
    for (int i = 0; i < 29; ++i) {
        frames(1);
        ASSERT_EQ(loudness(), 0.0f) << "sounding at frame " << i;
        ASSERT_TRUE(s.isPlaying());
    }
    frames(1);  // 1 scaled second is 0.5 s of real time at scale 2
    EXPECT_GT(loudness(), 0.0f);
    EXPECT_TRUE(s.isPlaying());
}

// Each case cancels at frame 10 and looks again at frame 75, which lies between the end of a clip
// started at frame 10 (70) and one started by the old delay at frame 30 (90).
TEST_F(AudioSourceTest, StopPlayOrDisablingCancelsADelayedPlay) {
    struct Case {
        const char* name;
        void (*cancel)(AudioSource&);
        bool playingAfter;
    };
    const Case cases[] = {
        {"stop", [](AudioSource& s) { s.stop(); }, false},
        {"disable", [](AudioSource& s) { s.setEnabled(false); }, false},
        {"deactivate", [](AudioSource& s) { s.sceneObject().setActive(false); }, false},
        {"play now", [](AudioSource& s) { s.play(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& s = source(constantClip(0.5f, 1.0));
        s.playDelayed(0.5f);  // due at frame 30
        frames(10);
        c.cancel(s);
        EXPECT_EQ(s.isPlaying(), c.playingAfter);
        // Had the cancelled delay still fired, the clip would sound until frame 90; played
        // at frame 10 it ends at frame 70.
        frames(65);
        EXPECT_FALSE(s.isPlaying());
    }
}

// The first request would have fired at frame 30, where the mix must still be silent. Its 0.3 s
// clip would be over by frame 48, so the sound at frame 60 can only come from the second request.
TEST_F(AudioSourceTest, AReplacedDelayedPlayStartsOnlyOnce) {
    AudioSource& s = source(constantClip(0.5f, 0.3));
    s.playDelayed(0.5f);
    s.playDelayed(1.0f);  // the later request replaces the earlier one
    frames(30);
    EXPECT_EQ(loudness(), 0.0f);
    frames(30);
    EXPECT_GT(loudness(), 0.0f);
}

TEST_F(AudioSourceTest, VolumeScalesTheMixedSamples) {
    struct Case {
        const char* name;
        bool setBeforePlay;
    };
    for (const Case c : {Case{"before play", true}, Case{"while playing", false}}) {
        SCOPED_TRACE(c.name);
        AudioSource& s = source(constantClip(0.8f, 1.0));
        s.play();
        // The full level is measured instead of taken as 0.8, so the test holds whatever gain the
        // mixer itself applies.
        const float full = loudness();
        ASSERT_GT(full, 0.0f);
        s.stop();
        if (c.setBeforePlay) {
            s.setVolume(0.5f);
            s.play();
        } else {
            s.play();
            s.setVolume(0.5f);
        }
        EXPECT_FLOAT_EQ(loudness(), full * 0.5f);
        EXPECT_FLOAT_EQ(s.volume(), 0.5f);
        // All sources share the mix, so one left playing would add to the next case's full level.
        s.stop();
    }
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInTheirRanges) {
    AudioSource& s = source();
    s.setVolume(1.5f);
    EXPECT_EQ(s.volume(), 1.0f);
    s.setVolume(-1.0f);
    EXPECT_EQ(s.volume(), 0.0f);
    s.setPitch(-2.0f);
    EXPECT_EQ(s.pitch(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceIsCreated) {
    AudioSource* s = nullptr;
    {
        // Play-on-awake takes effect when the scope closes, so the clip and the flag, set after
        // addComponent, are in place by then.
        Engine::ConstructionScope scope(engine);
        s = &engine.createObject("cue").addComponent<AudioSource>();
        s->clip = constantClip(0.5f, 1.0);
        s->playOnAwake = true;
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItAndReleasesItsVoice) {
    AudioSource& s = source();
    s.play();
    EXPECT_EQ(audio.mixer().voiceCount(), 1u);
    engine.destroy(s.sceneObject());
    frames(1);
    EXPECT_EQ(audio.mixer().voiceCount(), 0u);
    EXPECT_EQ(loudness(), 0.0f);
}

// The clip loops, so a voice kept from the first scene would not end by itself and would still
// make the count two after the 60 frames.
TEST_F(AudioSourceTest, AnEndedScenesSourcesLetGoOfTheirVoicesWithTheScene) {
    engine.registerScene("Game", [&](Engine& e) {
        AudioSource& s = e.createObject("sound").addComponent<AudioSource>();
        s.clip = constantClip(0.5f, 1.0);
        s.loop = true;
        s.playOnAwake = true;
    });
    engine.loadScene("Game");
    frames(1);
    ASSERT_EQ(audio.mixer().voiceCount(), 1u);
    engine.loadScene("Game");
    EXPECT_EQ(audio.mixer().voiceCount(), 1u);  // the new scene's only
    frames(60);
    EXPECT_EQ(audio.mixer().voiceCount(), 1u);
    EXPECT_TRUE(engine.find<AudioSource>()->isPlaying());
}

TEST_F(AudioSourceTest, ASystemThatGoesFirstLeavesItsSourcesHarmless) {
    auto early = std::make_unique<AudioSystem>(engine, false);
    engine.provide<AudioSystem>(early.get());
    AudioSource& s = source();
    s.play();
    ASSERT_TRUE(s.isPlaying());
    // Withdrawn before it is destroyed, so the engine does not keep a pointer to a dead system.
    // The source has already started a voice there and must cope with the loss by itself.
    engine.provide<AudioSystem>(nullptr);
    early.reset();
    EXPECT_FALSE(s.isPlaying());
    s.setVolume(0.3f);
    s.stop();
    EXPECT_EQ(s.volume(), 0.3f);
}

TEST(AudioSourceWithoutSystem, EverythingIsASilentNoOp) {
    Engine engine;
    AudioSource& s = engine.createObject("sound").addComponent<AudioSource>();
    s.clip = constantClip(0.5f, 1.0);
    s.play();
    EXPECT_FALSE(s.isPlaying());
    s.playDelayed(0.5f);
    EXPECT_FALSE(s.isPlaying());
    s.setVolume(0.25f);
    s.setPitch(2.0f);
    EXPECT_EQ(s.volume(), 0.25f);
    EXPECT_EQ(s.pitch(), 2.0f);
    // Had the delayed request been kept, it would start at frame 30 and its 1 s clip would still
    // be playing at frame 60.
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    EXPECT_FALSE(s.isPlaying());
    s.stop();
}

// Built without an engine, the system must still take its time from the engine that runs it. At
// time scale 2 the clip ends at frame 60; counted in scaled time it would end at frame 30.
TEST(AudioSystemOneArgument, ReadsRealTimeFromTheRunningEngine) {
    Engine engine;
    AudioSystem audio(false);
    engine.provide<AudioSystem>(&audio);
    engine.addSystem(audio);
    engine.time().timeScale = 2.0f;
    AudioSource& s = engine.createObject("sound").addComponent<AudioSource>();
    s.clip = constantClip(0.5f, 1.0);
    s.play();
    for (int i = 0; i < 59; ++i) engine.frame(kFrame);
    EXPECT_TRUE(s.isPlaying());
    engine.frame(kFrame);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
