/*
 * Builds the audio modules on a real engine with a silent audio system and checks the objects,
 * pools and clips that come out. The first fixture loads a start-up scene that makes one kept
 * object, and its tests call addAudioManager on that object before they use the feature. The
 * second builds the cue templates in its constructor over the bare level hub, so its tests can
 * raise hub events or clone a cue at once. Expected clips are read from the shared soundClips()
 * table, and the audio sources themselves are asked whether they play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioDebugLogic.h"
#include "audio/AudioFeature.h"
#include "audio/SoundsLogic.h"
#include "content/modules/AudioManager.h"
#include "content/modules/GameSounds.h"
#include "content/modules/Music.h"
#include "content/modules/SoundClips.h"
#include "framework/audio/AudioSource.h"
#include "framework/audio/AudioSystem.h"
#include "framework/scene/DontDestroy.h"
#include "framework/tween/Tweens.h"
#include "level/Tags.h"
#include "platform/core/ScopedLogCapture.h"
#include "support/BareHub.h"

using namespace pm::testing;
namespace fw = pm::framework;
namespace modules = GAME::Content::Modules;
using GAME::Audio::AudioFeature;
using GAME::Audio::EnumSound;
using GAME::Audio::EnumTrack;
using GAME::Audio::SoundsLogic;
using GAME::Content::Modules::SoundClips;
using GAME::Content::Modules::soundClips;
using pm::platform::LogLevel;

namespace {

// A silent audio system, tweens for the track fade, and a kept services object as the start-up
// scene makes it.
class AudioManagerModuleTest : public ::testing::Test {
  protected:
    // Declared first because the audio and tween systems are constructed from it. Members are
    // destroyed in reverse order, so the engine outlives both.
    fw::Engine engine;
    fw::AudioSystem audio{engine, false};
    fw::Tweens tweens{engine};
    pm::platform::ScopedLogCapture log;
    // Null until the Preload scene's callback runs inside the constructor. The engine makes the
    // object; the fixture only borrows it.
    fw::SceneObject* services = nullptr;

    AudioManagerModuleTest() {
        engine.provide<fw::AudioSystem>(&audio);
        engine.addSystem(audio);
        engine.provide<fw::Tweens>(&tweens);
        engine.addSystem(tweens);
        engine.registerScene("Preload", [this](fw::Engine& e) {
            services = &e.createObject("Services");
            services->addComponent<GAME::Scenes::DontDestroy>();
        });
        // An empty scene, so whatever is still there after loading it was carried over from
        // Preload.
        engine.registerScene("Game", [](fw::Engine&) {});
        engine.loadScene("Preload");
    }

    // Dereferences without a check, so a test must have put an AudioFeature on the services object
    // first, normally through addAudioManager.
    AudioFeature& feature() const { return *services->getComponent<AudioFeature>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }
};

TEST_F(AudioManagerModuleTest, WiresTheManagerWithItsTrackSoundAndVolumes) {
    modules::addAudioManager(engine, *services);

    ASSERT_EQ(services->getComponents<AudioFeature>().size(), 1u);
    EXPECT_NE(services->getComponent<GAME::Audio::AudioDebugLogic>(), nullptr);
    const AudioFeature& manager = feature();
    EXPECT_EQ(manager.trackFadeTime, 1.0f);
    ASSERT_EQ(manager.tracksSettings.size(), 1u);
    EXPECT_EQ(manager.tracksSettings[0].type, EnumTrack::GameBackgroundTest);
    EXPECT_EQ(manager.tracksSettings[0].clip, soundClips().music);
    EXPECT_TRUE(manager.tracksSettings[0].looping);
    ASSERT_EQ(manager.soundsSettings.size(), 1u);
    EXPECT_EQ(manager.soundsSettings[0].type, EnumSound::CarGoesAway);
    EXPECT_EQ(manager.soundsSettings[0].clip, soundClips().engineGo);
    EXPECT_TRUE(manager.soundsSettings[0].randomizePitch);
    EXPECT_EQ(manager.trackVolumeInPercent, 60.0f);
    EXPECT_EQ(manager.soundsVolumeInPercent, 100.0f);

    // The pool is held by reference, so the checks below read the manager's own vector and not a
    // copy of its handles.
    struct Pool {
        const char* name;
        const std::vector<fw::Ref<fw::AudioSource>>& sources;
        std::size_t size;
        float volume;
    };
    // A source's volume is the percentage divided by 100: 60 percent gives 0.6 for the two track
    // sources, and 100 percent gives 1.0 for the three sound sources.
    for (const Pool& pool : {Pool{"tracks", manager.tracksAudioSources, 2, 0.6f},
                             Pool{"sounds", manager.soundsAudioSources, 3, 1.0f}}) {
        SCOPED_TRACE(pool.name);
        // Fatal on purpose: the loop indexes up to pool.size, so a shorter vector would be read
        // past its end.
        ASSERT_EQ(pool.sources.size(), pool.size);
        for (std::size_t i = 0; i < pool.size; ++i) {
            fw::AudioSource* source = pool.sources[i].get();
            ASSERT_NE(source, nullptr);
            // Each source sits on a child of the services object, which ties it to the object that
            // is kept between scenes.
            EXPECT_EQ(source->sceneObject().parent(), services);
            EXPECT_FLOAT_EQ(source->volume(), pool.volume);
            EXPECT_FALSE(source->isPlaying());
            // Compares each source with the ones before it, which makes three comparisons for a
            // pool of three. One source listed twice would pass the size check but could not play
            // two clips at once.
            for (std::size_t j = 0; j < i; ++j) EXPECT_NE(pool.sources[j].get(), source);
        }
    }
}

TEST_F(AudioManagerModuleTest, ConfiguresTheManagerAlreadyOnTheObject) {
    // The feature is added by hand first, so the module has to fill this one. A second feature
    // would make the count 2, and a replacement would change the address.
    auto& existing = services->addComponent<AudioFeature>();
    modules::addAudioManager(engine, *services);
    ASSERT_EQ(services->getComponents<AudioFeature>().size(), 1u);
    EXPECT_EQ(&feature(), &existing);
    EXPECT_EQ(existing.tracksAudioSources.size(), 2u);
    EXPECT_EQ(services->getComponents<GAME::Audio::AudioDebugLogic>().size(), 1u);
}

TEST_F(AudioManagerModuleTest, ThePoolsOutliveTheStartUpScene) {
    modules::addAudioManager(engine, *services);
    engine.loadScene("Game");
    // The handles are read after two frames and not right after the load, so a removal that waits
    // for a frame would show up too.
    frames(2);
    for (const auto& source : feature().tracksAudioSources) EXPECT_TRUE(source);
    for (const auto& source : feature().soundsAudioSources) EXPECT_TRUE(source);
}

TEST_F(AudioManagerModuleTest, TheMusicChangesTrackWithoutRunningOutOfSources) {
    modules::addAudioManager(engine, *services);
    AudioFeature& manager = feature();

    // With both sources idle, the first change is expected to land on index 0.
    manager.ChangeTrack(EnumTrack::GameBackgroundTest, 0.0f);
    fw::AudioSource& first = *manager.tracksAudioSources[0];
    EXPECT_TRUE(first.isPlaying());
    EXPECT_EQ(first.clip, soundClips().music);
    EXPECT_TRUE(first.loop);

    // The second source takes the new track while the first fades out.
    manager.ChangeTrack(EnumTrack::GameBackgroundTest, 0.0f);
    EXPECT_TRUE(manager.tracksAudioSources[1]->isPlaying());
    // The capture has been running since the fixture was made, so a warning from the build or from
    // either track change would fail this.
    EXPECT_EQ(log.count(LogLevel::warning), 0u);
}

TEST_F(AudioManagerModuleTest, TheCarSoundPlaysOnTheFirstFreeSourceAtAVariedPitch) {
    modules::addAudioManager(engine, *services);
    feature().PlaySound(EnumSound::CarGoesAway, 0.0f);
    const fw::AudioSource& source = *feature().soundsAudioSources[0];
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip, soundClips().engineGo);
    // The pitch is varied, so only its range can be checked: a tenth either side of 1, both ends
    // included.
    EXPECT_GE(source.pitch(), 0.9f);
    EXPECT_LE(source.pitch(), 1.1f);
    EXPECT_EQ(log.count(LogLevel::warning), 0u);
}

// The play scene's cues and music over the bare level hub, with a silent audio system.
class GameSoundsModuleTest : public BareHubFixture {
  protected:
    fw::AudioSystem audio{engine, false};
    // Stays null if the built object lacks the component; the first test below asserts that it
    // does not.
    SoundsLogic* sounds = nullptr;

    GameSoundsModuleTest() {
        engine.provide<fw::AudioSystem>(&audio);
        engine.addSystem(audio);
        level.sounds = 1;
        sounds = modules::buildGameSounds(engine).getComponent<SoundsLogic>();
    }

    // The live clones of a cue, by their name.
    std::vector<fw::SceneObject*> clones(const std::string& name) const {
        // Only root objects are searched, and one whose destruction was requested is skipped even
        // if the engine still lists it.
        std::vector<fw::SceneObject*> out;
        for (const auto& root : engine.roots())
            if (root->name() == name && !root->destroyRequested()) out.push_back(root.get());
        return out;
    }
};

// Pointers to members let a row name a field of SoundsLogic and of SoundClips before either object
// exists; the test binds them to the live objects.
struct CueCase {
    const char* name;  // the template's, and so its clones'
    SoundsLogic::Cue SoundsLogic::*cue;
    SoundClips::Clip SoundClips::*clip;
    bool playsOnCreation;
};

// The four pasta cues stay silent when cloned, while confetti and the progress bar start by
// themselves. The sliced and started-slice cues share one clip, so only the name tells their
// clones apart.
const CueCase kCues[] = {
    {"PastaInCargoSound", &SoundsLogic::pastaInCargoSound, &SoundClips::pastaInCargo, false},
    {"PastaSlicedSound", &SoundsLogic::pastaSlicedSound, &SoundClips::pastaSliced, false},
    {"PastaPartOnGroundSound", &SoundsLogic::pastaPartOnGroundSound, &SoundClips::pastaPartOnGround,
     false},
    {"PastaStartedSliceSound", &SoundsLogic::pastaStartedSliceSound, &SoundClips::pastaSliced,
     false},
    {"ConfettiSound", &SoundsLogic::confettiSound, &SoundClips::confetti, true},
    {"ProgressBarSound1", &SoundsLogic::prBarSoundObject1, &SoundClips::progressBar1, true},
    {"ProgressBarSound2", &SoundsLogic::prBarSoundObject2, &SoundClips::progressBar2, true},
    {"ProgressBarSound3", &SoundsLogic::prBarSoundObject3, &SoundClips::progressBar3, true},
};

TEST_F(GameSoundsModuleTest, EachCueClonesASourceWithItsClipThatStartsOnlyWhereItMust) {
    ASSERT_NE(sounds, nullptr);
    for (const CueCase& c : kCues) {
        SCOPED_TRACE(c.name);
        // For the ConfettiSound row this reads sounds->confettiSound, and the clip check below
        // reads soundClips().confetti.
        const SoundsLogic::Cue& cue = sounds->*c.cue;
        ASSERT_TRUE(cue);
        fw::AudioSource* source = cue.clone(engine);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->sceneObject().name(), c.name);
        EXPECT_EQ(source->clip, soundClips().*c.clip);
        // Checked apart from the comparison above, which two null pointers would also pass.
        EXPECT_NE(source->clip, nullptr);
        EXPECT_EQ(source->playOnAwake, c.playsOnCreation);
        EXPECT_EQ(source->isPlaying(), c.playsOnCreation);
        EXPECT_FALSE(source->loop);
        engine.destroy(source->sceneObject());
    }
}

TEST_F(GameSoundsModuleTest, CarriesTheEngineClips) {
    EXPECT_EQ(sounds->engineGo, soundClips().engineGo);
    EXPECT_EQ(sounds->engineStart, soundClips().engineStart);
    EXPECT_EQ(sounds->engine, soundClips().engineGo);
    EXPECT_NE(sounds->engineStart, sounds->engineGo);
}

TEST_F(GameSoundsModuleTest, TheHubsEventsBringCuesThatAreHeard) {
    level.PastaInCargo.raise(nullptr);
    level.ProgressBarSound2.raise();
    level.LevelComplete.raise();
    // LevelComplete is what brings the confetti. The PastaInCargoSound template does not play on
    // creation, so hearing it here shows that the event's handler starts the clone itself.
    for (const char* name : {"PastaInCargoSound", "ProgressBarSound2", "ConfettiSound"}) {
        SCOPED_TRACE(name);
        const auto live = clones(name);
        // Exactly one clone per event: none means the event is not wired, two that it is handled
        // twice.
        ASSERT_EQ(live.size(), 1u);
        EXPECT_TRUE(live[0]->getComponent<fw::AudioSource>()->isPlaying());
    }
}

TEST_F(GameSoundsModuleTest, TheMusicLoopsFromCreationOnTheObjectTaggedMusic) {
    fw::AudioSource& music = modules::buildMusic(engine);
    EXPECT_EQ(music.clip, soundClips().music);
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(music.isPlaying());
    const auto tagged = engine.findObjectsWithTag(GAME::Level::Tags::Music);
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(tagged[0]->getComponent<fw::AudioSource>(), &music);

    // Looping keeps it going past the end of the clip; sounds play in real time, which runs at
    // half the level's scaled time.
    runScaled(2.0 * (soundClips().music->lengthSeconds() + 0.5));
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace
