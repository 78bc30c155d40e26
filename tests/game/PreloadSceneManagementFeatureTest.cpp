/*
 * Runs the start-up scene into the play scene and checks what the stored data held at the moment
 * the play scene was built. Startup fills the store, registers both scenes and loads the first
 * one; the change of scene comes with the first frame, so a test calls frame() before it looks at
 * the result. The play scene consists of one probe, which copies what it finds into Seen, where
 * the tests read it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "audio/AudioFeature.h"
#include "framework/core/Engine.h"
#include "framework/data/SaveAndLoadDataFeature.h"
#include "framework/scene/DontDestroy.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/ScopedLogCapture.h"
#include "scenes/PreloadSceneManagementFeature.h"

using GAME::Audio::AudioFeature;
using GAME::SaveAndLoadData::SaveAndLoadDataFeature;
using GAME::SaveAndLoadData::StoredData;
using GAME::Scenes::DontDestroy;
using GAME::Scenes::PreloadSceneManagementFeature;
using pm::framework::Component;
using pm::framework::Engine;

namespace {

// Notes, when the play scene is built, what the start-up scene had loaded by then.
struct Seen {
    int gameScenesBuilt = 0;
    // Stays empty when the play scene finds no data object, which is not the same as false.
    std::optional<bool> dataLoadedWhenGameBuilt;
    StoredData dataWhenGameBuilt;
};

class GameSceneProbe : public Component {
  public:
    explicit GameSceneProbe(Seen& seen) : seen_(seen) {}
    void onCreate() override {
        ++seen_.gameScenesBuilt;
        if (auto* data = engine().find<SaveAndLoadDataFeature>()) {
            seen_.dataLoadedWhenGameBuilt = data->dataLoaded;
            seen_.dataWhenGameBuilt = data->data;
        }
    }

  private:
    Seen& seen_;
};

struct StartupScene {
    bool withData = true;
    bool withAudio = true;
};

// One run of the application from its start-up scene, on a store that may hold a record.
struct Startup {
    explicit Startup(std::optional<std::string> record = std::nullopt, StartupScene scene = {}) {
        if (record) store.setString("StoredData", *record);
        engine.provide<pm::platform::PreferenceStore>(&store);
        // scene is captured by value, as the parameter ends with the constructor but the builder
        // stays registered.
        engine.registerScene("Preload", [scene](Engine& e) {
            e.createObject("preload").addComponent<PreloadSceneManagementFeature>();
            if (scene.withData) {
                auto& data = e.createObject("data");
                data.addComponent<DontDestroy>();
                // These defaults are what the play scene sees when the store is empty.
                data.addComponent<SaveAndLoadDataFeature>().data = {0.0f, 100.0f, 100.0f};
            }
            if (scene.withAudio) {
                auto& audio = e.createObject("audio");
                audio.addComponent<DontDestroy>();
                audio.addComponent<AudioFeature>();
            }
        });
        // Captures this, so a Startup must stay at its address while its engine runs.
        engine.registerScene("Game", [this](Engine& e) {
            e.createObject("probe").addComponent<GameSceneProbe>(seen);
        });
        engine.loadScene("Preload");
    }

    void frame() { engine.frame(1.0f / 60.0f); }

    // The store and seen are declared before the engine and so outlive it: the engine is given a
    // pointer to one, and the probe a reference to the other.
    pm::platform::MemoryPreferenceStore store;
    Seen seen;
    Engine engine;
};

}  // namespace

TEST(PreloadSceneManagementFeature, LoadsTheStoredDataThenOpensThePlayScene) {
    // All three values differ from the scene's defaults, so a load that did nothing would show.
    Startup run(StoredData{1.0f, 30.0f, 70.0f}.ToJson());
    EXPECT_EQ(run.engine.activeSceneName(), "Preload");
    EXPECT_EQ(run.seen.gameScenesBuilt, 0);

    run.frame();

    EXPECT_EQ(run.engine.activeSceneName(), "Game");
    EXPECT_EQ(run.seen.gameScenesBuilt, 1);
    EXPECT_EQ(run.seen.dataLoadedWhenGameBuilt, true);
    EXPECT_EQ(run.seen.dataWhenGameBuilt, (StoredData{1.0f, 30.0f, 70.0f}));
    // The controller went with its scene; the data and audio objects stay for saving.
    EXPECT_EQ(run.engine.find<PreloadSceneManagementFeature>(), nullptr);
    EXPECT_NE(run.engine.find<SaveAndLoadDataFeature>(), nullptr);
    EXPECT_NE(run.engine.find<AudioFeature>(), nullptr);
}

TEST(PreloadSceneManagementFeature, OpensThePlaySceneOnlyOnce) {
    Startup run;
    for (int i = 0; i < 5; ++i) run.frame();
    EXPECT_EQ(run.seen.gameScenesBuilt, 1);
}

TEST(PreloadSceneManagementFeature, EmptyStoreStillOpensThePlayScene) {
    Startup run;
    run.frame();
    EXPECT_EQ(run.engine.activeSceneName(), "Game");
    EXPECT_EQ(run.seen.dataLoadedWhenGameBuilt, false);
    EXPECT_EQ(run.seen.dataWhenGameBuilt, (StoredData{0.0f, 100.0f, 100.0f}));
}

TEST(PreloadSceneManagementFeature, DamagedRecordDoesNotStopStartUp) {
    // Cut-off JSON, a bare null, and a string where a number belongs.
    for (const std::string text :
         {"{\"dataVersion\":", "null", "{\"trackVolumeInPercent\":\"loud\"}"}) {
        Startup run(text);
        // Starts after the constructor, so the one warning expected comes from the frame that
        // loads the record.
        pm::platform::ScopedLogCapture capture;
        run.frame();
        EXPECT_EQ(run.engine.activeSceneName(), "Game") << text;
        EXPECT_EQ(run.seen.gameScenesBuilt, 1) << text;
        EXPECT_EQ(run.seen.dataLoadedWhenGameBuilt, false) << text;
        EXPECT_EQ(capture.count(pm::platform::LogLevel::warning), 1u) << text;
    }
}

TEST(PreloadSceneManagementFeature, MissingDataOrAudioHubIsSkipped) {
    // The flags are data, then audio. The store holds a good record in all three cases, so only
    // the objects differ.
    for (const StartupScene scene :
         {StartupScene{false, true}, StartupScene{true, false}, StartupScene{false, false}}) {
        Startup run(StoredData{1.0f, 1.0f, 1.0f}.ToJson(), scene);
        run.frame();
        EXPECT_EQ(run.engine.activeSceneName(), "Game");
        EXPECT_EQ(run.seen.gameScenesBuilt, 1);
    }
}

TEST(PreloadSceneManagementFeature, SurvivingDataObjectSavesOnQuitFromThePlayScene) {
    Startup run;
    run.frame();
    run.frame();
    run.engine.notifyQuit();
    // Nothing was stored, so the defaults are written, with version 1.0 where the scene's data
    // began at 0.
    EXPECT_EQ(run.store.getString("StoredData"),
              R"({"dataVersion":1.0,"trackVolumeInPercent":100.0,"soundsVolumeInPercent":100.0})");
}
