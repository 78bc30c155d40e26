/*
 * Tests drive the screen components by loading a scene, raising hub events by hand and stepping
 * the engine. Each load runs build, which creates a new set of objects, links them through the two
 * refs components and leaves plain pointers to the main ones in scene. A test then advances time
 * with runFor and looks at the widgets, the store or the haptics recorder for the result. A
 * HubRecorder, added by the test itself, logs events travelling the other way, from the screens to
 * the hub, once its listen has been called.
 */
#pragma once
// A small play scene for the screen components: a canvas with every element of the main
// screen and the level-complete screen, the level hub (disabled, so only the test raises its
// events), the scene controller and the services the screens reach: a memory store, a haptics
// recorder, the screen's pointer and tweens. The scene is registered as "Game" so restarts
// reload it; after a reload the pointers are those of the new scene.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/SpriteTapCatcher.h"
#include "framework/core/Engine.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/AnimatedPanel.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiSystem.h"
#include "level/LevelFeature.h"
#include "level/LevelSettings.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/input/PointerInput.h"
#include "scenes/GameSceneManagementFeature.h"
#include "screens/LevelCompleteViewFeature.h"
#include "screens/LevelCompleteViewRefs.h"
#include "screens/MainScreenFeature.h"
#include "screens/MainScreenRefs.h"
#include "screens/ProgressBarLogic.h"
#include "screens/TutorialLogic.h"

namespace pm::testing {

namespace fw = pm::framework;

// Holds non-owning pointers: the engine owns the objects behind them. They are null until the
// first build and are replaced on each later one, so a pointer copied out by a test must not be
// used after a reload.
struct ScreenScene {
    GAME::Level::LevelFeature* level = nullptr;
    GAME::MainScreen::MainScreenRefs* refs = nullptr;
    GAME::MainScreen::MainScreenFeature* mainScreen = nullptr;
    GAME::LevelCompleteView::LevelCompleteViewRefs* complete = nullptr;
    fw::SceneObject* confetti = nullptr;
};

class ScreenSceneFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.05f;  // real seconds per frame

    // Declaration order matters here: ui takes references to engine and pointer, and tweenSystem
    // one to engine, so both must be declared, and thus constructed, before them.
    fw::Engine engine;
    pm::platform::MemoryPreferenceStore store;
    pm::platform::RecordingHaptics haptics;
    pm::platform::PointerInput pointer;
    fw::UiSystem ui{engine, pointer};
    fw::Tweens tweenSystem{engine};
    ScreenScene scene;
    // Goes up once per build, so it is 1 after the first load and 2 after one restart; a test can
    // tell from it that a reload really happened.
    int sceneLoads = 0;
    // Set before loading to change what the scene is built with.
    std::shared_ptr<GAME::Level::LevelSettings> settings =
        std::make_shared<GAME::Level::LevelSettings>();

    // Registers the services under their interface types, which is how components ask for them,
    // while tests read the concrete members such as store and haptics directly. Nothing is built
    // yet: build runs only when the scene is loaded, which leaves a test time to change settings
    // first.
    ScreenSceneFixture() {
        engine.provide<pm::platform::PreferenceStore>(&store);
        engine.provide<pm::platform::Haptics>(&haptics);
        engine.provide<fw::UiSystem>(&ui);
        engine.provide<fw::Tweens>(&tweenSystem);
        engine.addSystem(ui);
        engine.addSystem(tweenSystem);
        pointer.setScreenSize(1080, 1920);
        engine.registerScene("Game", [this](fw::Engine& e) { build(e); });
    }

    void load() { engine.loadScene("Game"); }

    // Runs frames of kFrame real seconds until at least that many real seconds have passed.
    void runFor(float realSeconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame and absorbs a quotient that
        // lands just under a whole number. For example, 0.12 s gives 2.4 + 0.5 = 2.9, so 2 frames,
        // and 0.13 s gives 2.6 + 0.5 = 3.1, so 3 frames. Below half a frame, 0.025 s, no frame
        // runs at all.
        const int frames = static_cast<int>(realSeconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }

    // Reads the flag of the component's own object, not of its parents, so a button inside a
    // hidden panel can still report true. The pointer is used unchecked and must not be null.
    static bool activeSelf(const fw::Component* c) { return c->sceneObject().activeSelf(); }

  private:
    template <class T>
    static T& element(fw::SceneObject& parent, const std::string& name) {
        // The child is created in the parent's own engine. It gets its rect before T, so the rect
        // is already there when T is added and later getComponent calls for it succeed.
        fw::SceneObject& o = parent.engine().createObject(name, &parent);
        o.addComponent<fw::UiRect>();
        return o.addComponent<T>();
    }
    static fw::Button& button(fw::SceneObject& parent, const std::string& name) {
        fw::Button& b = element<fw::Button>(parent, name);
        // The image goes on the same object as the button, so switching that object off hides
        // both.
        b.sceneObject().addComponent<fw::Image>();
        return b;
    }

    void build(fw::Engine& e) {
        ++sceneLoads;
        // Drops the previous scene's pointers first, so a field that is not filled in below would
        // be null instead of pointing at a destroyed object.
        scene = {};

        fw::SceneObject& levelObject = e.createObject("Level");
        auto& level = levelObject.addComponent<GAME::Level::LevelFeature>();
        // The tests raise the hub's events themselves; its own handlers stay out of the way.
        level.setEnabled(false);
        // The hub receives the pointer held at this moment. Assigning a different object to
        // settings afterwards reaches only the next load.
        level.levelSettings = settings;
        // The tutorial logic shares the hub's object. Only the hub component was disabled above,
        // not the object, so this one stays enabled.
        levelObject.addComponent<GAME::MainScreen::TutorialLogic>();
        scene.level = &level;

        e.createObject("GameScene").addComponent<GAME::Scenes::GameSceneManagementFeature>();

        fw::SceneObject& confetti = e.createObject("Confetti");
        // Starts inactive so that a test can see it being switched on; the hub and scene both
        // point to the same object.
        confetti.setActive(false);
        level.confetti = &confetti;
        scene.confetti = &confetti;

        fw::SceneObject& canvas = e.createObject("Canvas");
        canvas.addComponent<fw::Canvas>();
        auto& canvasRect = canvas.addComponent<fw::UiRect>();
        // Anchors running from 0 to 1 with a zero size delta stretch the rect over the whole area
        // it is anchored to.
        canvasRect.anchorMin = {0.0f, 0.0f};
        canvasRect.anchorMax = {1.0f, 1.0f};
        canvasRect.sizeDelta = {0.0f, 0.0f};

        fw::SceneObject& screenObject = e.createObject("MainScreen", &canvas);
        auto& refs = screenObject.addComponent<GAME::MainScreen::MainScreenRefs>();
        using fw::AnimatedPanel;
        using fw::Image;
        using fw::Text;
        refs.mainScreenView = element<AnimatedPanel>(screenObject, "MainScreenView");
        refs.restartButton = button(screenObject, "RestartButton");
        refs.resetLevelButton = button(screenObject, "ResetLevelButton");
        refs.levelNumberPanel = element<AnimatedPanel>(screenObject, "LevelNumberPanel");
        refs.levelNumberText = element<Text>(screenObject, "LevelNumberText");
        refs.progressBarPanel = element<AnimatedPanel>(screenObject, "ProgressBarPanel");
        refs.progressBar = element<fw::Slider>(screenObject, "ProgressBar");
        auto& control = element<GAME::Common::SpriteTapCatcher>(screenObject, "ControlImage");
        control.sceneObject().addComponent<Image>();
        refs.controlImage = control;
        refs.controlTypeText = element<Text>(screenObject, "ControlTypeText");
        refs.handHold = element<AnimatedPanel>(screenObject, "HandHold");
        refs.handSlideHorizontal = element<AnimatedPanel>(screenObject, "HandSlideHorizontal");
        refs.handSlideVertical = element<AnimatedPanel>(screenObject, "HandSlideVertical");
        refs.handDiagonal = element<AnimatedPanel>(screenObject, "HandDiagonal");
        refs.controlTypeTextPanel = element<AnimatedPanel>(screenObject, "ControlTypeTextPanel");
        refs.soundButtonPanel = element<AnimatedPanel>(screenObject, "SoundButtonPanel");
        refs.vibrationButtonPanel = element<AnimatedPanel>(screenObject, "VibrationButtonPanel");
        refs.soundButton = button(screenObject, "SoundButton");
        refs.vibrationButton = button(screenObject, "VibrationButton");
        // Creates the image and then switches its object off. The returned reference stays valid,
        // since an inactive object still exists.
        auto inactiveImage = [&](const std::string& name) -> Image& {
            Image& image = element<Image>(screenObject, name);
            image.sceneObject().setActive(false);
            return image;
        };
        refs.soundCrossImage = inactiveImage("SoundCrossImage");
        refs.vibrationCrossImage = inactiveImage("VibrationCrossImage");
        refs.d1 = element<Image>(screenObject, "D1");
        refs.d2 = element<Image>(screenObject, "D2");
        refs.outline1 = inactiveImage("Outline1");
        // Only this outline is given its own colour; the other two keep the default of Image.
        refs.outline1->color = {1.0f, 0.8f, 0.1f, 1.0f};
        refs.outline2 = inactiveImage("Outline2");
        refs.outline3 = inactiveImage("Outline3");
        refs.circleHand = inactiveImage("CircleHand");
        // The rect lookup can be used unchecked because element adds a UiRect to each object it
        // makes. The position is set away from zero, which makes it distinguishable from a default
        // one.
        refs.circleHand->getComponent<fw::UiRect>()->anchoredPosition = {100.0f, -300.0f};
        refs.tapToThrowHand = element<AnimatedPanel>(screenObject, "TapToThrowHand");
        refs.taToThrowTextPanel = element<AnimatedPanel>(screenObject, "TapToThrowTextPanel");
        refs.tapToThrowText = element<Text>(screenObject, "TapToThrowText");
        refs.interVideoButton = button(screenObject, "InterVideoButton");
        refs.musicToggleButton = button(screenObject, "MusicToggleButton");
        refs.resetConfirmPanel = element<AnimatedPanel>(screenObject, "ResetConfirmPanel");
        // Both reset buttons are created as children of this panel, so they appear and disappear
        // with it while their own active flags stay on.
        refs.resetConfirmPanel->sceneObject().setActive(false);
        refs.resetConfirmButton =
            button(refs.resetConfirmPanel->sceneObject(), "ResetConfirmButton");
        refs.resetCancelButton = button(refs.resetConfirmPanel->sceneObject(), "ResetCancelButton");
        auto& mainScreen = screenObject.addComponent<GAME::MainScreen::MainScreenFeature>();
        // The refs are handed over only after addComponent has returned, so code that runs inside
        // that call cannot rely on them. By now the elements above are already filled in.
        mainScreen.mainScreen = refs;
        screenObject.addComponent<GAME::MainScreen::ProgressBarLogic>();
        scene.refs = &refs;
        scene.mainScreen = &mainScreen;

        // The feature sits outside the view it shows: a hidden panel's object is inactive.
        fw::SceneObject& completeObject = e.createObject("LevelCompleteScreen", &canvas);
        auto& complete =
            completeObject.addComponent<GAME::LevelCompleteView::LevelCompleteViewRefs>();
        // Works like inactiveImage, but for panels under the level-complete object: each starts
        // switched off, so a test can watch the feature show it.
        auto hiddenPanel = [&](const std::string& name) -> AnimatedPanel& {
            AnimatedPanel& panel = element<AnimatedPanel>(completeObject, name);
            panel.sceneObject().setActive(false);
            return panel;
        };
        complete.levelCompleteView = hiddenPanel("LevelCompleteView");
        complete.levelCompleteTextPanel = hiddenPanel("LevelCompleteTextPanel");
        complete.nextLevelButtonPanel = hiddenPanel("NextLevelButtonPanel");
        complete.blackBackPanel = hiddenPanel("BlackBackPanel");
        complete.circlePanel = hiddenPanel("CirclePanel");
        // Being a child of the next-level panel, the button cannot be reached until that panel's
        // object is active.
        complete.nextLevelButton =
            button(complete.nextLevelButtonPanel->sceneObject(), "NextLevelButton");
        completeObject.addComponent<GAME::LevelCompleteView::LevelCompleteViewFeature>()
            .levelComplete = complete;
        scene.complete = &complete;
    }
};

// Records the hub events the screens raise, in order, with what the hub held at the time.
// It belongs to the scene it is made in, so a reload takes it away.
class HubRecorder : public fw::Component {
  public:
    // Holds the names of all recorded events in the order they arrive. The vectors below get an
    // entry only for their own event, so their indices do not match this one: after StartEngine
    // and then CargoFull with cargoNum 2, events has two entries and cargoNumAtCargoFull is just
    // {2}.
    std::vector<std::string> events;
    std::vector<int> cargoNumAtCargoFull;
    std::vector<bool> levelEndWon;
    std::vector<std::string> placements;

    void listen(GAME::Level::LevelFeature& level) {
        // Stored before the handlers are added because CargoFull reads the hub through it. Call
        // listen once per recorder: a second hub would replace the first here, and onDisable would
        // then unhook only the second.
        level_ = level;
        level.CargoFull.add<&HubRecorder::CargoFull>(this);
        level.StartEngine.add<&HubRecorder::StartEngine>(this);
        level.ProgressBarSound1.add<&HubRecorder::Sound1>(this);
        level.ProgressBarSound2.add<&HubRecorder::Sound2>(this);
        level.ProgressBarSound3.add<&HubRecorder::Sound3>(this);
        level.LevelEnd.add<&HubRecorder::LevelEnd>(this);
        level.ShowInterstitialVideo.add<&HubRecorder::Interstitial>(this);
    }

    // Mirrors listen, and an event added there must be removed here too, or the hub would keep a
    // handler bound to a recorder that may be gone. The null test covers a recorder that never
    // listened. Enabling the component again does not hook it up; that takes another call to
    // listen.
    void onDisable() override {
        if (auto* level = level_.get()) {
            level->CargoFull.remove<&HubRecorder::CargoFull>(this);
            level->StartEngine.remove<&HubRecorder::StartEngine>(this);
            level->ProgressBarSound1.remove<&HubRecorder::Sound1>(this);
            level->ProgressBarSound2.remove<&HubRecorder::Sound2>(this);
            level->ProgressBarSound3.remove<&HubRecorder::Sound3>(this);
            level->LevelEnd.remove<&HubRecorder::LevelEnd>(this);
            level->ShowInterstitialVideo.remove<&HubRecorder::Interstitial>(this);
        }
    }

  private:
    void CargoFull() {
        events.push_back("CargoFull");
        // Copies the number while the event is being raised, so later changes to the hub do not
        // alter what was recorded.
        cargoNumAtCargoFull.push_back(level_->cargoNum);
    }
    void StartEngine() { events.push_back("StartEngine"); }
    void Sound1() { events.push_back("ProgressBarSound1"); }
    void Sound2() { events.push_back("ProgressBarSound2"); }
    void Sound3() { events.push_back("ProgressBarSound3"); }
    void LevelEnd(bool won) {
        events.push_back("LevelEnd");
        levelEndWon.push_back(won);
    }
    // Takes the placement by value and moves it into the list, since nothing else needs it after
    // the handler returns.
    void Interstitial(std::string placement) {
        events.push_back("ShowInterstitialVideo");
        placements.push_back(std::move(placement));
    }

    fw::Ref<GAME::Level::LevelFeature> level_;
};

}  // namespace pm::testing
