/*
 * Checks which sounds SoundsLogic starts for the level's events, at which pitch, and how long they
 * live. Each cue is a name with a function that builds its audio source, so the fixture can count
 * the clones made and find the living ones in the engine by name. The tests raise events, let
 * scaled time pass and compare the two. Where chance plays a part, a second generator with the
 * same seed repeats the draws, so their number and order are checked along with the result.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "audio/SoundsLogic.h"
#include "framework/audio/AudioSource.h"
#include "framework/audio/AudioSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "support/BareHub.h"

using namespace pm::testing;
namespace fw = pm::framework;
using GAME::Audio::SoundsLogic;

namespace {

class SoundsLogicTest : public BareHubFixture {
  protected:
    fw::AudioSystem audio{engine, false};
    SoundsLogic* sounds = nullptr;
    // Clones made of each cue, by cue name.
    std::map<std::string, int> clones;

    SoundsLogicTest() {
        engine.provide<fw::AudioSystem>(&audio);
        engine.addSystem(audio);
        // 1 is the one value that counts as on, so the tests start with sound and those that want
        // silence change it.
        level.sounds = 1;
        fw::Engine::ConstructionScope scope(engine);
        sounds = &engine.createObject("Sounds").addComponent<SoundsLogic>();
        sounds->pastaInCargoSound = cue("InCargo");
        sounds->pastaSlicedSound = cue("Cut");
        sounds->pastaPartOnGroundSound = cue("Ground");
        // The cues marked true start by themselves through playOnAwake. The others stay silent
        // until the logic starts them, which lets it choose a pitch first.
        sounds->confettiSound = cue("Confetti", true);
        sounds->prBarSoundObject1 = cue("Bar1", true);
        sounds->prBarSoundObject2 = cue("Bar2", true);
        sounds->prBarSoundObject3 = cue("Bar3", true);
        sounds->pastaStartedSliceSound = cue("StartedSlice");
    }

    // The returned function runs once for each clone, which is where the counting happens. It
    // takes the name by value, as it is called long after this method has returned, but it uses
    // the fixture through this.
    SoundsLogic::Cue cue(const std::string& name, bool playOnAwake = false) {
        return {name, [this, name, playOnAwake](fw::SceneObject& root) {
                    ++clones[name];
                    auto& source = root.addComponent<fw::AudioSource>();
                    source.clip =
                        pm::platform::AudioClip::mono(name, 48000, std::vector<float>(48000, 0.1f));
                    source.playOnAwake = playOnAwake;
                }};
    }

    // Scene objects of that cue still alive.
    int alive(const std::string& name) const {
        int n = 0;
        for (const auto& root : engine.roots())
            if (root->name() == name && !root->destroyed()) ++n;
        return n;
    }

    // Raises each event that the tests tie to a cue. The two that carry an argument get null, as
    // the sounds do not depend on it.
    void raiseEverything() {
        level.PastaInCargo.raise(nullptr);
        level.PastaSliced.raise(nullptr);
        level.LevelComplete.raise();
        level.PastaPartOnGround.raise();
        level.ProgressBarSound1.raise();
        level.ProgressBarSound2.raise();
        level.ProgressBarSound3.raise();
    }
};

TEST_F(SoundsLogicTest, WithSoundOffNoCuePlaysAndNoRandomNumberIsDrawn) {
    level.sounds = 0;
    engine.random().seed(7);
    // Repeated because the cut and the ground sound play by chance. A cut heard one time in five
    // would stay silent through all twenty rounds with a probability of about 1 percent.
    for (int i = 0; i < 20; ++i) raiseEverything();
    // Empty means that no cue was ever built. Reading a count with clones[name] would add an
    // entry, so the map is looked at as a whole.
    EXPECT_TRUE(clones.empty());
    // A level completed in silence must not be marked as having had its sound.
    EXPECT_FALSE(sounds->levelEnded);
    pm::platform::Random untouched(7);
    EXPECT_EQ(engine.random().nextUInt32(), untouched.nextUInt32());
}

TEST_F(SoundsLogicTest, ASwitchOtherThanOneCountsAsOff) {
    level.sounds = 2;
    raiseEverything();
    EXPECT_TRUE(clones.empty());
}

TEST_F(SoundsLogicTest, OneLevelCompleteCuePerLevelAndItIsNeverDestroyed) {
    level.LevelComplete.raise();
    // The second event must be swallowed, since levelEnded was set by the first.
    level.LevelComplete.raise();
    EXPECT_EQ(clones["Confetti"], 1);
    EXPECT_TRUE(sounds->levelEnded);
    // Far longer than the two and four seconds after which other cues are removed.
    runScaled(20.0);
    EXPECT_EQ(alive("Confetti"), 1);
}

TEST_F(SoundsLogicTest, PartsInTheTruckGiveOverlappingCuesAtIndependentPitches) {
    engine.random().seed(11);
    pm::platform::Random expected(11);
    std::vector<float> pitches;
    for (int i = 0; i < 3; ++i) {
        level.PastaInCargo.raise(nullptr);
        ASSERT_TRUE(sounds->pastaInCargo);
        EXPECT_TRUE(sounds->pastaInCargo->isPlaying());
        // One draw per cue, in the same order as the events, keeps both generators in step.
        EXPECT_FLOAT_EQ(sounds->pastaInCargo->pitch(), expected.rangeFloat(0.5f, 1.1f));
        pitches.push_back(sounds->pastaInCargo->pitch());
        // Shorter than the one-second clip, so each cue starts while the one before is still
        // sounding.
        runScaled(0.4);
    }
    EXPECT_NE(pitches[0], pitches[1]);
    EXPECT_EQ(alive("InCargo"), 3);
    // Each clone goes two seconds after its own cue.
    runScaled(2.0 - 3 * 0.4 + 0.1);
    // The clones were made at 0, 0.4 and 0.8 seconds and last two seconds each. The clock now
    // stands at 2.1, so just the first is gone; at 2.9, after the next step, all three are.
    EXPECT_EQ(alive("InCargo"), 2);
    runScaled(0.8);
    EXPECT_EQ(alive("InCargo"), 0);
}

// One row for each cue played by chance: it is heard once in outOf events, at a pitch between the
// two limits.
struct ChanceCase {
    const char* name;
    bool cut;  // else a part on the ground
    int outOf;
    float minPitch;
    float maxPitch;
};

class SoundChanceTest : public SoundsLogicTest, public ::testing::WithParamInterface<ChanceCase> {};

// The generator is replayed: the chance is drawn first, then the pitch, and only when heard.
TEST_P(SoundChanceTest, OnlyOneInNIsHeardWithTheChanceDrawnBeforeThePitch) {
    const ChanceCase& c = GetParam();
    const std::string name = c.cut ? "Cut" : "Ground";
    engine.random().seed(3);
    pm::platform::Random expected(3);
    int heard = 0;
    const int events = 300;
    for (int i = 0; i < events; ++i) {
        // Taken before the event, so the difference shows whether this very event made a clone.
        const int before = clones[name];
        if (c.cut)
            level.PastaSliced.raise(nullptr);
        else
            level.PastaPartOnGround.raise();
        // The upper end is not included: for 5 the draw gives 0 to 4, and only 0 is heard.
        const bool shouldPlay = expected.rangeInt(0, c.outOf) == 0;
        ASSERT_EQ(clones[name] - before, shouldPlay ? 1 : 0) << "event " << i;
        // An event that is not heard must not draw a pitch. If it did, the generators would part
        // and a later event would fail.
        if (!shouldPlay) continue;
        ++heard;
        const fw::AudioSource* source = c.cut ? sounds->pastaSlicedAudioSource.get()
                                              : sounds->currentPastaPartOnGroundSoundSource.get();
        ASSERT_NE(source, nullptr);
        EXPECT_FLOAT_EQ(source->pitch(), expected.rangeFloat(c.minPitch, c.maxPitch));
    }
    // Checks that the draws really give the intended share: of 300 events between 39 and 81 for
    // one in five, and between 79 and 121 for one in three.
    EXPECT_NEAR(static_cast<double>(heard) / events, 1.0 / c.outOf, 0.07);
    // No time passes in the loop, so all clones are of the same age and go together after two
    // seconds.
    runScaled(2.1);
    EXPECT_EQ(alive(name), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundChanceTest,
                         ::testing::Values(ChanceCase{"Cut", true, 5, 0.7f, 1.0f},
                                           ChanceCase{"Ground", false, 3, 0.5f, 1.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundsLogicTest, ProgressBarCuesPlayByThemselvesAndLastFourSeconds) {
    level.ProgressBarSound1.raise();
    level.ProgressBarSound2.raise();
    level.ProgressBarSound3.raise();
    EXPECT_EQ(clones["Bar1"], 1);
    EXPECT_EQ(clones["Bar2"], 1);
    EXPECT_EQ(clones["Bar3"], 1);
    for (const auto& root : engine.roots()) {
        if (root->name() == "Bar1") {
            EXPECT_TRUE(root->getComponent<fw::AudioSource>()->isPlaying());
        }
    }
    // The checks at 3.8 and 4.2 seconds bracket the lifetime of four seconds from both sides.
    runScaled(3.8);
    EXPECT_EQ(alive("Bar1") + alive("Bar2") + alive("Bar3"), 3);
    runScaled(0.4);
    EXPECT_EQ(alive("Bar1") + alive("Bar2") + alive("Bar3"), 0);
}

TEST_F(SoundsLogicTest, DisabledItHearsNothing) {
    sounds->setEnabled(false);
    raiseEverything();
    EXPECT_TRUE(clones.empty());
    sounds->setEnabled(true);
    // The count of 1 also shows that the events raised while it was disabled were not kept for
    // later.
    level.ProgressBarSound1.raise();
    EXPECT_EQ(clones["Bar1"], 1);
}

TEST_F(SoundsLogicTest, UnauthoredCuesAreSkippedWithoutShiftingTheDraws) {
    sounds->pastaInCargoSound = {};
    engine.random().seed(5);
    pm::platform::Random expected(5);
    level.PastaInCargo.raise(nullptr);
    // The pitch is drawn even though there is no cue to play. A level that lacks a sound therefore
    // gets the same random sequence as one that has it.
    expected.rangeFloat(0.5f, 1.1f);
    EXPECT_EQ(engine.random().nextUInt32(), expected.nextUInt32());
}

TEST_F(SoundsLogicTest, TheUnconnectedEngineCuesUseTheEngineSource) {
    auto& engineSource = engine.createObject("Engine").addComponent<fw::AudioSource>();
    sounds->engineStart =
        pm::platform::AudioClip::mono("start", 48000, std::vector<float>(480, 0.1f));
    sounds->engineGo = pm::platform::AudioClip::mono("go", 48000, std::vector<float>(480, 0.1f));
    sounds->StartEngine();  // nothing assigned yet: nothing happens
    // The flag stays false, so the call made below, once there is a source, can still start the
    // engine.
    EXPECT_FALSE(sounds->engineStarted);

    sounds->engineSound = engineSource;
    sounds->StartEngine();
    EXPECT_TRUE(sounds->engineStarted);
    EXPECT_EQ(engineSource.clip, sounds->engineStart);
    EXPECT_TRUE(engineSource.isPlaying());

    sounds->CargoFull();
    // Both engine sounds share one source, so the second replaces the first clip and does not play
    // beside it.
    EXPECT_EQ(engineSource.clip, sounds->engineGo);
    EXPECT_FALSE(engineSource.loop);

    sounds->StartedSlice();
    EXPECT_EQ(clones["StartedSlice"], 1);
    // This cue is removed sooner than the others, within 1.1 seconds of being made.
    runScaled(1.1);
    EXPECT_EQ(alive("StartedSlice"), 0);
}

TEST_F(SoundsLogicTest, FindingTheMusicMutesItWhileTheSoundIsOff) {
    fw::SceneObject& musicObject = engine.createObject("Music");
    musicObject.setTag("Music");
    auto& music = musicObject.addComponent<fw::AudioSource>();
    music.clip = pm::platform::AudioClip::mono("music", 48000, std::vector<float>(48000, 0.1f));
    // Set before the music is looked up, since the volume is decided by the switch at that moment.
    level.sounds = 0;
    sounds->FindMusic();
    EXPECT_EQ(level.currentMusic.get(), &music);
    // The music is muted through its volume and goes on playing, so it is not stopped by the
    // switch.
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume(), 0.0f);
}

}  // namespace
