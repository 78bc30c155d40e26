/*
 * Runs the scene controllers in small hand-built scenes and checks when a level start is raised,
 * what outlives a reload, and what LoadScene does with each EnumScene value. In the flow tests the
 * first frame leads from the start-up scene to the play scene, and the next frame raises
 * InitLevel, which a probe hears. A restart from inside a frame rebuilds the play scene, and the
 * frame after it raises InitLevel again. The probes write to a Tally owned by the fixture, because
 * they are themselves destroyed with their scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Engine.h"
#include "framework/core/Ref.h"
#include "framework/data/SaveAndLoadDataFeature.h"
#include "framework/scene/DontDestroy.h"
#include "level/LevelFeature.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/ScopedLogCapture.h"
#include "scenes/GameSceneManagementFeature.h"
#include "scenes/PreloadSceneManagementFeature.h"

using GAME::Level::LevelFeature;
using GAME::SaveAndLoadData::SaveAndLoadDataFeature;
using GAME::Scenes::DontDestroy;
using GAME::Scenes::EnumScene;
using GAME::Scenes::GameSceneManagementFeature;
using GAME::Scenes::PreloadSceneManagementFeature;
using pm::framework::Component;
using pm::framework::Engine;
using pm::framework::Ref;

namespace {

// What the scenes' components report, kept outside the scenes so it outlives reloads.
struct Tally {
    int levelStarts = 0;
    // The engine's frame count at each start, which shows on which frame the event came and not
    // just that it came.
    std::vector<std::uint64_t> levelStartFrames;
    int probesCreated = 0;
    int keeperCreated = 0;
    // Set by a test and cleared by the Restarter that acts on it.
    bool restartRequested = false;
};

// Stands in for the level's own handler of InitLevel. It sits after the scene controller,
// so a raise before every component is enabled would miss it.
class LevelStartProbe : public Component {
  public:
    explicit LevelStartProbe(Tally& tally) : tally_(tally) {}
    void onCreate() override {
        ++tally_.probesCreated;
        // Looked up once and then used unchecked in onEnable and onDisable, so the scene must hold
        // a LevelFeature. The lookup has to find it even though the fixture switches it off.
        _levelFeature = engine().find<LevelFeature>();
    }
    void onEnable() override { _levelFeature->InitLevel.add<&LevelStartProbe::LevelStarts>(this); }
    void onDisable() override {
        _levelFeature->InitLevel.remove<&LevelStartProbe::LevelStarts>(this);
    }
    void LevelStarts() {
        ++tally_.levelStarts;
        tally_.levelStartFrames.push_back(engine().time().frameCount);
    }

  private:
    Tally& tally_;
    LevelFeature* _levelFeature = nullptr;
};

// Restarts the level from inside a frame, as the screens' buttons do.
class Restarter : public Component {
  public:
    explicit Restarter(Tally& tally) : tally_(tally) {}
    void everyFrame() override {
        if (!tally_.restartRequested) return;
        // Cleared before the restart, because the flag lives in the shared Tally: left set, it
        // would make the rebuilt scene's Restarter restart the level again.
        tally_.restartRequested = false;
        engine().find<GameSceneManagementFeature>()->RestartScene();
    }

  private:
    Tally& tally_;
};

// Sits on the object that carries DontDestroy. A count above one would mean that the start-up
// scene was built again.
class KeeperProbe : public Component {
  public:
    explicit KeeperProbe(Tally& tally) : tally_(tally) {}
    void onCreate() override { ++tally_.keeperCreated; }

  private:
    Tally& tally_;
};

// A small pair of scenes: the start-up scene keeps its data object, and the play scene holds
// the controller, the level hub (switched off, so its real initialisation stays out of this)
// and the probe.
class SceneFlowTest : public ::testing::Test {
  protected:
    // Only registers the scenes; nothing is built until a test loads one. The builders capture
    // this, so that each rebuild of the play scene hands the same Tally to its new probes.
    SceneFlowTest() {
        engine.provide<pm::platform::PreferenceStore>(&store);
        engine.registerScene("Preload", [this](Engine& e) {
            e.createObject("preload").addComponent<PreloadSceneManagementFeature>();
            auto& keeper = e.createObject("keeper");
            keeper.addComponent<DontDestroy>();
            keeper.addComponent<SaveAndLoadDataFeature>();
            keeper.addComponent<KeeperProbe>(tally);
        });
        engine.registerScene("Game", [this](Engine& e) {
            e.createObject("gameScene").addComponent<GameSceneManagementFeature>();
            e.createObject("level").addComponent<LevelFeature>().setEnabled(false);
            auto& probes = e.createObject("probes");
            probes.addComponent<LevelStartProbe>(tally);
            probes.addComponent<Restarter>(tally);
        });
    }

    void frame() { engine.frame(1.0f / 60.0f); }

    // The engine holds a pointer to the store, and the probes hold references to the tally. Both
    // are declared before the engine so that they are destroyed after it.
    pm::platform::MemoryPreferenceStore store;
    Tally tally;
    Engine engine;
};

}  // namespace

// The first frame only changes scene, so the new probe exists but has heard nothing. The second
// raises InitLevel, which is why the recorded frame number is 2, and later frames must not raise
// it again.
TEST_F(SceneFlowTest, PlaySceneStartsTheLevelOnceOnItsFirstFrame) {
    engine.loadScene("Preload");
    frame();
    ASSERT_EQ(engine.activeSceneName(), "Game");
    EXPECT_EQ(tally.probesCreated, 1);
    EXPECT_EQ(tally.levelStarts, 0);
    frame();
    EXPECT_EQ(tally.levelStarts, 1);
    EXPECT_EQ(tally.levelStartFrames, (std::vector<std::uint64_t>{2}));
    frame();
    frame();
    EXPECT_EQ(tally.levelStarts, 1);
}

TEST_F(SceneFlowTest, RestartKeepsTheSurvivorAndRenewsEverythingElse) {
    engine.loadScene("Preload");
    frame();
    frame();
    // Refs turn false once their target is destroyed, so they can still be tested after the
    // restart, when plain pointers would dangle.
    Ref<SaveAndLoadDataFeature> data = engine.find<SaveAndLoadDataFeature>();
    Ref<DontDestroy> keeper = engine.find<DontDestroy>();
    Ref<GameSceneManagementFeature> controller = engine.find<GameSceneManagementFeature>();
    Ref<LevelFeature> level = engine.find<LevelFeature>();
    Ref<LevelStartProbe> probe = engine.find<LevelStartProbe>();
    ASSERT_TRUE(data && keeper && controller && level && probe);

    // The request is acted on inside the next frame, so the reload happens while the engine is
    // stepping its components.
    tally.restartRequested = true;
    frame();
    ASSERT_EQ(engine.activeSceneName(), "Game");

    // The survivor is the same instance, created once.
    EXPECT_EQ(engine.find<SaveAndLoadDataFeature>(), data.get());
    EXPECT_EQ(engine.find<DontDestroy>(), keeper.get());
    EXPECT_EQ(tally.keeperCreated, 1);
    // Everything of the play scene was destroyed and made anew.
    EXPECT_FALSE(controller);
    EXPECT_FALSE(level);
    EXPECT_FALSE(probe);
    EXPECT_NE(engine.find<GameSceneManagementFeature>(), nullptr);
    EXPECT_NE(engine.find<LevelFeature>(), nullptr);
    EXPECT_EQ(tally.probesCreated, 2);
    EXPECT_EQ(engine.findAll<GameSceneManagementFeature>().size(), 1u);
    // The start-up scene is not run again.
    EXPECT_EQ(engine.find<PreloadSceneManagementFeature>(), nullptr);

    // The frame that did the restart raises no second start. It comes on the new scene's first
    // full frame, and only once.
    EXPECT_EQ(tally.levelStarts, 1);
    frame();
    EXPECT_EQ(tally.levelStarts, 2);
    frame();
    EXPECT_EQ(tally.levelStarts, 2);
}

// The level is switched off and nothing else subscribes, so InitLevel has no handler. The
// controller has to get through its first frame without one.
TEST(GameSceneManagementFeature, LevelWithoutHandlersIsNotStarted) {
    Engine engine;
    engine.registerScene("Game", [](Engine& e) {
        e.createObject("gameScene").addComponent<GameSceneManagementFeature>();
        e.createObject("level").addComponent<LevelFeature>().setEnabled(false);
    });
    engine.loadScene("Game");
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(engine.find<LevelFeature>()->InitLevel.absent());
}

// Here the controller's search for a level finds nothing, and its frame must still complete.
TEST(GameSceneManagementFeature, SceneWithoutALevelStillRuns) {
    Engine engine;
    engine.registerScene("Game", [](Engine& e) {
        e.createObject("gameScene").addComponent<GameSceneManagementFeature>();
    });
    engine.loadScene("Game");
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(engine.activeSceneName(), "Game");
}

// No scene is registered under the name None, so that request logs one error and leaves Game
// active. For the other two values the active scene has changed by the time LoadScene returns.
TEST(GameSceneManagementFeature, LoadSceneLoadsTheSceneNamedAfterTheValue) {
    struct Case {
        EnumScene scene;
        std::string activeAfter;
        bool error;
    };
    for (const Case& c :
         {Case{EnumScene::Preload, "Preload", false}, Case{EnumScene::Game, "Game", false},
          Case{EnumScene::None, "Game", true}}) {
        Engine engine;
        engine.registerScene("Preload", [](Engine& e) { e.createObject("preload"); });
        engine.registerScene("Game", [](Engine& e) {
            e.createObject("gameScene").addComponent<GameSceneManagementFeature>();
        });
        engine.loadScene("Game");
        // Opened after the first load, so the count covers only what LoadScene itself logs.
        pm::platform::ScopedLogCapture capture;
        engine.find<GameSceneManagementFeature>()->LoadScene(c.scene);
        EXPECT_EQ(engine.activeSceneName(), c.activeAfter);
        EXPECT_EQ(capture.count(pm::platform::LogLevel::error), c.error ? 1u : 0u);
    }
}

// These strings must match the names the scenes are registered under, since a scene is found by
// its name.
TEST(EnumScene, NamesAreTheSceneNames) {
    EXPECT_EQ(GAME::Scenes::SceneName(EnumScene::None), "None");
    EXPECT_EQ(GAME::Scenes::SceneName(EnumScene::Preload), "Preload");
    EXPECT_EQ(GAME::Scenes::SceneName(EnumScene::Game), "Game");
    EXPECT_EQ(static_cast<int>(EnumScene::Game), 2);
}
