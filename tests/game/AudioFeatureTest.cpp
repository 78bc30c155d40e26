/*
 * Runs AudioFeature in a real engine, frame by frame, and reads the outcome off its audio sources
 * and the captured log. The fixture registers the audio system and the tweens first; all tests but
 * the last then call build, which must come before manager, data, track or sound are used. Time
 * runs at twice the real speed, so waits are given to runScaled in scaled seconds and a fade or
 * delay that counted real time would end too late. Source 0 of a pool is the first to be taken,
 * which is why the checks can name sources by index.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioFeature.h"
#include "framework/audio/AudioSource.h"
#include "framework/audio/AudioSystem.h"
#include "framework/core/Engine.h"
#include "framework/data/SaveAndLoadDataFeature.h"
#include "framework/tween/Tweens.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ScopedLogCapture.h"

namespace fw = pm::framework;
using GAME::Audio::AudioFeature;
using GAME::Audio::EnumSound;
using GAME::Audio::EnumTrack;
using pm::platform::AudioClip;
using pm::platform::LogLevel;

namespace {

constexpr float kFrame = 0.02f;  // real seconds; 0.04 scaled at the time scale of 2

// The sample count is seconds times 48000, cut to a whole number: 0.5 s gives 24000 samples. The
// tests depend on a clip's length and identity, not on what it sounds like.
std::shared_ptr<const AudioClip> clipOf(double seconds) {
    return AudioClip::mono("clip", 48000,
                           std::vector<float>(static_cast<std::size_t>(seconds * 48000), 0.25f));
}

class AudioFeatureTest : public ::testing::Test {
  protected:
    // Declared before the systems because both are constructed from it; members are destroyed in
    // reverse, so the engine also outlives them.
    fw::Engine engine;
    fw::AudioSystem audio{engine, false};
    fw::Tweens tweens{engine};
    // As a member it captures from before the scene is built. The tests compare the whole list of
    // warnings, so a warning logged twice, or one raised by the set-up, fails them too.
    pm::platform::ScopedLogCapture log;
    // Null until build runs, like manager below.
    GAME::SaveAndLoadData::SaveAndLoadDataFeature* data = nullptr;
    AudioFeature* manager = nullptr;
    // At 10 s it is longer than any test runs, so a source that stops was stopped by the manager
    // and not by the end of its clip.
    std::shared_ptr<const AudioClip> music = clipOf(10.0);

    // Each system is registered twice: provide lets components look it up, addSystem lets
    // engine.frame advance it.
    AudioFeatureTest() {
        engine.provide<fw::AudioSystem>(&audio);
        engine.provide<fw::Tweens>(&tweens);
        engine.addSystem(audio);
        engine.addSystem(tweens);
        engine.time().timeScale = 2.0f;
    }

    // The manager with its pools; the stored-data feature comes first, as in the start-up scene.
    void build(int trackSources, int soundSources) {
        fw::Engine::ConstructionScope scope(engine);
        fw::SceneObject& services = engine.createObject("Services");
        data = &services.addComponent<GAME::SaveAndLoadData::SaveAndLoadDataFeature>();
        manager = &services.addComponent<AudioFeature>();
        // One scaled second. The fade tests look at 0.5 s, when the source must be half way, and
        // at 1.1 s, when it must be done.
        manager->trackFadeTime = 1.0f;
        manager->tracksSettings = {{EnumTrack::GameBackgroundTest, music, true}};
        manager->soundsSettings = {{EnumSound::CarGoesAway, clipOf(0.5), false}};
        for (int i = 0; i < trackSources; ++i)
            manager->tracksAudioSources.emplace_back(
                &engine.createObject("Track" + std::to_string(i), &services)
                     .addComponent<fw::AudioSource>());
        for (int i = 0; i < soundSources; ++i)
            manager->soundsAudioSources.emplace_back(
                &engine.createObject("Sound" + std::to_string(i), &services)
                     .addComponent<fw::AudioSource>());
    }

    fw::AudioSource& track(int i) { return *manager->tracksAudioSources[i]; }
    fw::AudioSource& sound(int i) { return *manager->soundsAudioSources[i]; }
    // Turns scaled seconds into whole frames of 0.04 s, rounding to the nearest: 0.6 s is 15
    // frames, 0.2 s is 5. The factor 2 repeats the time scale set in the constructor, so the two
    // must change together.
    void runScaled(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / (2.0f * kFrame) + 0.5f); ++i)
            engine.frame(kFrame);
    }
    std::vector<std::string> warnings() const { return log.texts(LogLevel::warning); }
};

TEST_F(AudioFeatureTest, ChangingTheTrackWithNothingPlayingStartsTheFirstSourceWithoutFade) {
    build(2, 1);
    // A volume that is neither silent nor full, so a fade-in would still show in the check at half
    // the fade time.
    track(0).setVolume(0.6f);
    manager->ChangeTrack(EnumTrack::GameBackgroundTest, 0.0f);

    EXPECT_TRUE(track(0).isPlaying());
    EXPECT_EQ(track(0).clip, music);
    EXPECT_TRUE(track(0).loop);
    EXPECT_FALSE(track(1).isPlaying());
    runScaled(0.5f);
    EXPECT_FLOAT_EQ(track(0).volume(), 0.6f);  // no fade-in: the volume it had
    EXPECT_TRUE(warnings().empty());
}

// The fade-out runs on a tween where the scene has the tween service, and on the manager's
// own routine where it has none: either way the fading source stays busy until it is silent.
class TrackFadeTest : public AudioFeatureTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Runs after the base constructor has registered the tweens and before build, so the manager
    // is created in a scene that already lacks them. Both registrations have to be undone.
    TrackFadeTest() {
        if (!GetParam()) {
            engine.provide<fw::Tweens>(nullptr);
            engine.removeSystem(tweens);
        }
    }
};

TEST_P(TrackFadeTest, ChangingTheTrackFadesTheOldOneOutAndFreesItsSource) {
    build(2, 1);
    // Written to the field and not through ChangeTrackVolume, so the sources are not touched yet;
    // the 0.8 expected at the end (80 / 100) then comes from the release after the fade.
    manager->trackVolumeInPercent = 80.0f;
    manager->ChangeTrack(EnumTrack::GameBackgroundTest, 0.0f);
    // Asking for the same track again is still a change: source 0 begins to fade and source 1
    // starts at once.
    manager->ChangeTrack(EnumTrack::GameBackgroundTest, 0.0f);

    EXPECT_TRUE(track(1).isPlaying());
    runScaled(0.5f);
    EXPECT_TRUE(track(0).isPlaying());  // a fading track still counts as playing
    EXPECT_EQ(track(0).clip, music);
    EXPECT_GT(track(0).volume(), 0.0f);
    EXPECT_LT(track(0).volume(), 1.0f);

    runScaled(0.6f);
    EXPECT_FALSE(track(0).isPlaying());
    EXPECT_EQ(track(0).clip, nullptr);
    EXPECT_FLOAT_EQ(track(0).volume(), 0.8f);  // ready for the next track at the pool's volume
    EXPECT_TRUE(track(1).isPlaying());
    EXPECT_TRUE(warnings().empty());
}

TEST_P(TrackFadeTest, WithOneTrackSourceAChangeFadesOutWarnsAndEndsInSilence) {
    build(1, 1);
    manager->ChangeTrack(EnumTrack::GameBackgroundTest, 0.0f);
    manager->ChangeTrack(EnumTrack::GameBackgroundTest, 0.0f);

    // Checked before any frame runs, so the warning comes from the call itself. The old track is
    // faded out even though nothing can replace it.
    EXPECT_EQ(warnings(), std::vector<std::string>{"No more free audio sources for tracks!"});
    EXPECT_TRUE(track(0).isPlaying());
    EXPECT_EQ(track(0).clip, music) << "the fading source is not taken for the new track";
    runScaled(0.5f);
    EXPECT_TRUE(track(0).isPlaying());
    runScaled(0.6f);
    EXPECT_FALSE(track(0).isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Fade, TrackFadeTest, ::testing::Values(true, false), [](const auto& info) {
    return std::string(info.param ? "ByTween" : "WithoutTweens");
});

TEST_F(AudioFeatureTest, ADelayedTrackWaitsOnScaledTime) {
    build(2, 1);
    manager->ChangeTrack(EnumTrack::GameBackgroundTest, 1.0f);
    EXPECT_TRUE(track(0).isPlaying());  // a pending start holds its source
    EXPECT_FALSE(track(1).isPlaying());
    runScaled(1.1f);
    EXPECT_TRUE(track(0).isPlaying());
}

TEST_F(AudioFeatureTest, ATrackThatDoesNotLoopClearsTheCurrentTrackAfterItsLength) {
    build(2, 1);
    manager->tracksSettings = {{EnumTrack::GameBackgroundTest, clipOf(0.4), false}};
    manager->currentTrack = EnumTrack::GameBackgroundTest;
    manager->ChangeTrack(EnumTrack::GameBackgroundTest, 0.0f);
    EXPECT_FALSE(track(0).loop);
    // The clip lasts 0.4 s: at 0.2 s the track is still current, at about 0.5 s it is cleared.
    // Counted in real time only about 0.25 s would have passed by then and the last check would
    // fail.
    runScaled(0.2f);
    EXPECT_EQ(manager->currentTrack, EnumTrack::GameBackgroundTest);
    runScaled(0.3f);
    EXPECT_EQ(manager->currentTrack, EnumTrack::None);
}

struct WarningCase {
    const char* name;
    int trackSources;
    int soundSources;
    // Fills the sound sources beforehand and is also the playing state expected afterwards: a
    // dropped request neither starts a free source nor stops a busy one.
    bool busySounds;
    std::function<void(AudioFeature&)> request;
    const char* warning;
};

class AudioWarningTest : public AudioFeatureTest,
                         public ::testing::WithParamInterface<WarningCase> {};

TEST_P(AudioWarningTest, DroppedRequestsLogTheirWarning) {
    const WarningCase& c = GetParam();
    build(c.trackSources, c.soundSources);
    if (c.busySounds)
        for (auto& s : manager->soundsAudioSources) {
            s->clip = clipOf(5.0);
            s->play();
        }
    c.request(*manager);
    EXPECT_EQ(warnings(), std::vector<std::string>{c.warning});
    for (auto& s : manager->soundsAudioSources) EXPECT_EQ(s->isPlaying(), c.busySounds);
}

// Each row leaves a single reason to drop the request; the rows without settings, for example, do
// have a free source. The value 7 has no name in EnumTrack, so its message carries the number
// instead.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioWarningTest,
    ::testing::Values(
        WarningCase{"NoTrackSource", 0, 1, false,
                    [](AudioFeature& m) { m.ChangeTrack(EnumTrack::GameBackgroundTest, 0.0f); },
                    "No more free audio sources for tracks!"},
        WarningCase{"NoTrackSettings", 1, 1, false,
                    [](AudioFeature& m) { m.ChangeTrack(EnumTrack::None, 0.0f); },
                    "No settings for track of type None"},
        WarningCase{"UnnamedTrack", 1, 1, false,
                    [](AudioFeature& m) { m.ChangeTrack(static_cast<EnumTrack>(7), 0.0f); },
                    "No settings for track of type 7"},
        WarningCase{"EverySoundSourceBusy", 1, 2, true,
                    [](AudioFeature& m) { m.PlaySound(EnumSound::CarGoesAway, 0.0f); },
                    "No more free audio sources for sounds!"},
        WarningCase{"NoSoundSettings", 1, 2, false,
                    [](AudioFeature& m) { m.PlaySound(EnumSound::None, 0.0f); },
                    "No settings for sound of type None"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioFeatureTest, ASoundPlaysOnTheFirstFreeSource) {
    build(1, 3);
    sound(0).clip = clipOf(5.0);
    sound(0).play();
    manager->PlaySound(EnumSound::CarGoesAway, 0.0f);
    EXPECT_TRUE(sound(1).isPlaying());
    EXPECT_EQ(sound(1).clip, manager->soundsSettings[0].clip);
    EXPECT_FLOAT_EQ(sound(1).pitch(), 1.0f);
    EXPECT_FALSE(sound(2).isPlaying());
}

TEST_F(AudioFeatureTest, ARandomisedSoundTakesItsPitchFromTheGameGenerator) {
    build(1, 1);
    manager->soundsSettings[0].randomizePitch = true;
    engine.random().seed(42);
    // A twin with the same seed predicts the pitch. It matches only if the pitch is the first
    // number drawn after seeding, so an extra draw in PlaySound would break this test.
    pm::platform::Random expected(42);
    manager->PlaySound(EnumSound::CarGoesAway, 0.0f);
    EXPECT_FLOAT_EQ(sound(0).pitch(), expected.rangeFloat(0.9f, 1.1f));
}

TEST_F(AudioFeatureTest, VolumesInPercentSetEverySourceOfThePool) {
    build(2, 3);
    manager->ChangeSoundsVolume(50.0f);
    EXPECT_FLOAT_EQ(manager->soundsVolumeInPercent, 50.0f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(sound(i).volume(), 0.5f);
    // The track pool still has its initial volume, so the sound setting did not reach it.
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(track(i).volume(), 1.0f);

    manager->ChangeTrackVolume(25.0f);
    EXPECT_FLOAT_EQ(manager->trackVolumeInPercent, 25.0f);
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(track(i).volume(), 0.25f);
}

TEST_F(AudioFeatureTest, SavingHandsBothVolumesToTheStoredRecord) {
    build(1, 1);
    manager->ChangeSoundsVolume(30.0f);
    manager->ChangeTrackVolume(70.0f);
    data->PrepareDataForSaving.raise();
    EXPECT_FLOAT_EQ(data->data.soundsVolumeInPercent, 30.0f);
    EXPECT_FLOAT_EQ(data->data.trackVolumeInPercent, 70.0f);

    // Disabled, the manager no longer contributes.
    manager->setEnabled(false);
    // The new value differs from the stored 30, so the record can only stay as it is if the
    // disabled manager does not answer the event.
    manager->ChangeSoundsVolume(90.0f);
    data->PrepareDataForSaving.raise();
    EXPECT_FLOAT_EQ(data->data.soundsVolumeInPercent, 30.0f);
}

// The sources sit on objects of their own, outside the manager's, so they survive when it is
// destroyed in mid-fade. A finished fade would have set the clip to null; here it must stay.
TEST_F(AudioFeatureTest, AManagerGoneBeforeItsFadeEndsLeavesTheSourceAlone) {
    fw::SceneObject& tracks = engine.createObject("Tracks");
    auto& a = tracks.addComponent<fw::AudioSource>();
    auto& b = engine.createObject("Second", &tracks).addComponent<fw::AudioSource>();
    fw::SceneObject& owner = engine.createObject("Manager");
    auto& m = owner.addComponent<AudioFeature>();
    m.tracksSettings = {{EnumTrack::GameBackgroundTest, music, true}};
    m.tracksAudioSources = {a, b};
    m.ChangeTrack(EnumTrack::GameBackgroundTest, 0.0f);
    m.ChangeTrack(EnumTrack::GameBackgroundTest, 0.0f);
    engine.destroy(owner);
    runScaled(1.5f);
    EXPECT_EQ(a.clip, music);  // the fade ran out, but no one released the source
}

}  // namespace
