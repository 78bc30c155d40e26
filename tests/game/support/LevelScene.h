#pragma once
// A small play scene for the level hub and the throwing: the hub with ThrowObjectLogic, the
// play-scene controller (which raises InitLevel on its first frame), a knife hub, a camera
// with the two views, the drop circle, a destroy zone, and tiny templates: a machine with
// coloured parts, a ground with a trigger, a capsule pasta part with a body, three trays and
// boxes to throw. The services are real: memory store, input, physics and tweens. The scene
// is registered as "Game", so NextLevel reloads it; the pointers in `scene` then belong to the
// new scene.
//
// Layout: the throwing view looks along +z from the origin (portrait, 60 degrees high). The
// tray rests at z 60 and slides in along +x; the drop circle stands nearer the camera (z 40),
// up and to the right, so an object dragged at depth 60 never hides it from the pointer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/CollisionCatcher.h"
#include "framework/camera/CameraRig.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/Collider.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/physics/Rigidbody.h"
#include "framework/render/MeshRenderer.h"
#include "framework/render/Texture.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/AnimatedPanel.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "knives/KnivesFeature.h"
#include "level/LevelFeature.h"
#include "level/LevelSettings.h"
#include "level/Tags.h"
#include "mixer/ThrowObjectLogic.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "scenes/GameSceneManagementFeature.h"
#include "screens/MainScreenFeature.h"
#include "screens/MainScreenRefs.h"

namespace pm::testing {

namespace fw = pm::framework;
namespace lv = GAME::Level;

// What the scene is built with; change it before load().
struct LevelSceneSetup {
    std::vector<glm::vec4> backColors{
        {0.1f, 0.2f, 0.3f, 1.0f}, {0.4f, 0.5f, 0.6f, 1.0f}, {0.7f, 0.8f, 0.9f, 1.0f}};
    std::vector<glm::vec4> foundationColors{
        {0.9f, 0.3f, 0.3f, 1.0f}, {0.3f, 0.9f, 0.3f, 1.0f}, {0.3f, 0.3f, 0.9f, 0.5f}};
    std::vector<glm::vec4> cargoColors{
        {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    int pastaShapes = 3;
    std::vector<std::string> throwObjects{"Ham"};
    float throwObjectHeight = 4.0f;
    int progressPastaPartsNum = 120;
    // A second object tagged "ThrowObject" outside the tray, to show what presses reach.
    bool decoy = false;
};

struct LevelSceneRefs {
    lv::LevelFeature* level = nullptr;
    lv::ThrowObjectLogic* throwLogic = nullptr;
    GAME::Knives::KnivesFeature* knives = nullptr;
    fw::SceneObject* pastaParent = nullptr;
    lv::CircleSpriteRefs* endCircle = nullptr;
    fw::SceneObject* decoy = nullptr;
    fw::AnimatedPanel* tapToThrowHand = nullptr;
    fw::AnimatedPanel* taToThrowTextPanel = nullptr;
};

// Runs a call from inside a frame, where the game's own calls come from (a button, a
// trigger); it survives scene loads.
class FrameCall : public fw::Component {
public:
    std::function<void()> call;
    void everyFrame() override {
        if (!call) return;
        auto once = std::move(call);
        call = nullptr;
        once();
    }
};

// Counts raises of a no-argument event and notes the scaled time of each.
struct EventLog {
    std::vector<double> times;
    fw::Engine* engine = nullptr;
    void on() { times.push_back(engine->time().time); }
    int count() const { return static_cast<int>(times.size()); }
};

class LevelSceneFixture : public ::testing::Test {
  protected:
    // Real seconds per frame; at the level's time scale of 2 each frame is 0.04 scaled seconds.
    static constexpr float kFrame = 0.02f;
    static constexpr float kScaledFrame = 2.0f * kFrame;
    // Where the tray template stands and where its object rests (spawn place 0).
    static constexpr glm::vec3 kTrayPosition{0.0f, -10.0f, 60.0f};
    static constexpr glm::vec3 kPlace0{0.0f, 1.0f, 0.0f};  // local to the tray
    static constexpr glm::vec3 kPlace1{10.0f, 1.0f, 0.0f};
    static constexpr glm::vec3 kThrowPosition{0.0f, 20.0f, 100.0f};
    static constexpr glm::vec3 kPartTemplatePosition{0.0f, 10.0f, 50.0f};
    static constexpr glm::vec3 kPastaParentPosition{3.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kEndCirclePosition{8.0f, 10.0f, 40.0f};
    static constexpr glm::vec3 kDecoyPosition{-12.0f, 10.0f, 60.0f};
    static constexpr float kGroundY = -20.0f;
    static constexpr float kDestroyZoneY = -60.0f;

    fw::Engine engine;
    pm::platform::MemoryPreferenceStore store;
    fw::InputSystem input{engine, 540, 960};
    fw::PhysicsSystem physics{engine};
    fw::Tweens tweenSystem{engine};
    LevelSceneSetup setup;
    LevelSceneRefs scene;
    std::shared_ptr<lv::LevelSettings> settings = std::make_shared<lv::LevelSettings>();
    std::vector<std::shared_ptr<fw::Texture>> pictures;
    int sceneLoads = 0;

    LevelSceneFixture() {
        engine.provide<pm::platform::PreferenceStore>(&store);
        engine.provide<fw::InputSystem>(&input);
        engine.provide<fw::PhysicsSystem>(&physics);
        engine.provide<fw::Tweens>(&tweenSystem);
        engine.addSystem(input);
        engine.addSystem(physics);
        engine.addSystem(tweenSystem);
        input.pointer().setScreenSize(540, 960);
        engine.registerScene("Game", [this](fw::Engine& e) { build(e); });
    }

    // Builds the scene; the level is initialised by the first frame.
    void load() { engine.loadScene("Game"); }
    // Loads the scene and runs its first frame, which initialises the level.
    void loadAndInitialise() {
        load();
        frame();
    }

    // One frame; `inject` feeds the frame's pointer events, as the window would.
    template <class F>
    void frame(F&& inject) {
        input.pointer().beginFrame();
        inject(input.pointer());
        engine.frame(kFrame);
    }
    void frame() {
        frame([](pm::platform::PointerInput&) {});
    }
    // Runs `call` inside the next frame.
    void inFrame(std::function<void()> call) {
        if (!frameCall_) {
            fw::SceneObject& o = engine.createObject("FrameCall");
            engine.dontDestroyOnLoad(o);
            frameCall_ = &o.addComponent<FrameCall>();
        }
        frameCall_->call = std::move(call);
        frame();
    }
    void runScaled(float scaledSeconds) {
        const int frames = static_cast<int>(scaledSeconds / kScaledFrame + 0.5f);
        for (int i = 0; i < frames; ++i) frame();
    }
    // Runs until the tray and its object have slid in (end of frame, 0.6 s, 2 s slide).
    void runUntilTrayIsIn() { runScaled(0.6f + 2.0f + 0.2f); }

    // Where a world point shows on the screen.
    glm::vec2 screenOf(const glm::vec3& world) const {
        const glm::vec3 s =
            fw::MainCamera::main(const_cast<fw::Engine&>(engine))->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    void press(const glm::vec3& world) {
        const glm::vec2 s = screenOf(world);
        frame([s](pm::platform::PointerInput& p) { p.press(s.x, s.y); });
    }
    void moveTo(const glm::vec3& world) {
        const glm::vec2 s = screenOf(world);
        frame([s](pm::platform::PointerInput& p) { p.moveTo(s.x, s.y); });
    }
    void release(const glm::vec3& world) {
        const glm::vec2 s = screenOf(world);
        frame([s](pm::platform::PointerInput& p) { p.release(s.x, s.y); });
    }

    lv::ThrowObjectRefs* trayObject() const {
        auto& list = scene.level->objectsToThrow;
        return list.empty() ? nullptr : list.front().get();
    }
    glm::vec3 trayObjectPosition() const {
        return trayObject()->sceneObject().transform().position();
    }

    // Grabs the tray's object and drops it on the drop circle.
    void throwTrayObject() {
        press(trayObjectPosition());
        moveTo(kEndCirclePosition);
        moveTo(kEndCirclePosition);
        release(kEndCirclePosition);
    }

    void listen(fw::Event<>& event, EventLog& log) {
        log.engine = &engine;
        event.add<&EventLog::on>(&log);
    }

  private:
    FrameCall* frameCall_ = nullptr;

    static fw::MeshRenderer& rendererChild(fw::SceneObject& parent, const std::string& name) {
        return parent.engine().createObject(name, &parent).addComponent<fw::MeshRenderer>();
    }

    fw::Template<lv::WallRefs> wallTemplate() {
        return {"Wall", [](fw::SceneObject& root) {
                    auto& wall = root.addComponent<lv::WallRefs>();
                    wall.mixerRenderersColor1 = {&rendererChild(root, "MixerA"),
                                                 &rendererChild(root, "MixerB")};
                    wall.mixerRenderersColor2 = {&rendererChild(root, "MixerDark")};
                    fw::SceneObject& opening = root.engine().createObject("ThrowPosition", &root);
                    opening.transform().setLocalPosition(kThrowPosition);
                    wall.throwPosition = &opening;
                }};
    }

    static fw::Template<lv::PastaPartRefs> partTemplate(const std::string& name) {
        return {name, [](fw::SceneObject& root) {
                    root.setTag(lv::Tags::PastaPart);
                    root.transform().setLocalPosition(kPartTemplatePosition);
                    auto& body = root.addComponent<fw::Rigidbody>();
                    auto& capsule = root.addComponent<fw::CapsuleCollider>();
                    capsule.setRadius(0.25f);
                    capsule.setHeight(1.0f);
                    auto& part = root.addComponent<lv::PastaPartRefs>();
                    part.body = body;
                    part.coll = capsule;
                }};
    }

    static fw::Template<lv::GroundRefs> groundTemplate() {
        return {"Ground", [](fw::SceneObject& root) {
                    root.setTag(lv::Tags::Ground);
                    root.transform().setLocalPosition({0.0f, kGroundY, 60.0f});
                    auto& box = root.addComponent<fw::BoxCollider>();
                    box.setSize({400.0f, 2.0f, 400.0f});
                    box.setTrigger(true);
                    auto& catcher = root.addComponent<GAME::Common::CollisionCatcher>();
                    root.addComponent<lv::GroundRefs>().trigger = catcher;
                }};
    }

    static fw::Template<lv::TrayRefs> trayTemplate(const std::string& name) {
        return {name, [](fw::SceneObject& root) {
                    root.transform().setLocalPosition(kTrayPosition);
                    auto& tray = root.addComponent<lv::TrayRefs>();
                    tray.trayRenderer = root.addComponent<fw::MeshRenderer>();
                    for (const glm::vec3& local : {kPlace0, kPlace1}) {
                        fw::SceneObject& place = root.engine().createObject("Place", &root);
                        place.transform().setLocalPosition(local);
                        tray.spawnPositions.emplace_back(&place);
                    }
                }};
    }

    fw::Template<lv::ThrowObjectRefs> throwTemplate(const std::string& name) {
        const float height = setup.throwObjectHeight;
        return {name, [height](fw::SceneObject& root) {
                    root.setTag(lv::Tags::ThrowObject);
                    root.addComponent<fw::BoxCollider>().setSize({4.0f, height, 4.0f});
                    root.addComponent<lv::ThrowObjectRefs>();
                }};
    }

    template <class T>
    static T& uiElement(fw::SceneObject& parent, const std::string& name) {
        fw::SceneObject& o = parent.engine().createObject(name, &parent);
        o.addComponent<fw::UiRect>();
        return o.addComponent<T>();
    }

    void build(fw::Engine& e) {
        ++sceneLoads;
        scene = {};
        settings->progressPastaPartsNum = setup.progressPastaPartsNum;

        e.createObject("MainCamera").addComponent<fw::MainCamera>();
        fw::SceneObject& throwView = e.createObject("ThrowView");
        auto& cam2 = throwView.addComponent<fw::VirtualCamera>();
        cam2.priority = 10;
        fw::SceneObject& mainView = e.createObject("MainView");
        mainView.transform().setLocalPosition({0.0f, 30.0f, -30.0f});
        auto& cam1 = mainView.addComponent<fw::VirtualCamera>();
        cam1.priority = 5;
        mainView.setActive(false);

        e.createObject("Knives").addComponent<GAME::Knives::KnivesFeature>();
        e.createObject("GameScene").addComponent<GAME::Scenes::GameSceneManagementFeature>();

        // The screen's controller stays disabled: only its two throwing hints are used here.
        fw::SceneObject& canvas = e.createObject("Canvas");
        canvas.addComponent<fw::Canvas>();
        canvas.addComponent<fw::UiRect>();
        fw::SceneObject& screenObject = e.createObject("MainScreen", &canvas);
        auto& refs = screenObject.addComponent<GAME::MainScreen::MainScreenRefs>();
        auto& hand = uiElement<fw::AnimatedPanel>(screenObject, "TapToThrowHand");
        auto& text = uiElement<fw::AnimatedPanel>(screenObject, "TapToThrowTextPanel");
        refs.tapToThrowHand = hand;
        refs.taToThrowTextPanel = text;
        auto& mainScreen = screenObject.addComponent<GAME::MainScreen::MainScreenFeature>();
        mainScreen.setEnabled(false);
        mainScreen.mainScreen = refs;
        scene.tapToThrowHand = &hand;
        scene.taToThrowTextPanel = &text;

        fw::SceneObject& circleObject = e.createObject("EndCircle");
        circleObject.transform().setLocalPosition(kEndCirclePosition);
        circleObject.addComponent<fw::BoxCollider>().setSize({6.0f, 6.0f, 1.0f});
        auto& circle = circleObject.addComponent<lv::CircleSpriteRefs>();
        scene.endCircle = &circle;

        fw::SceneObject& destroyZone = e.createObject("DestroyZone");
        destroyZone.setTag(lv::Tags::DestroyObject);
        destroyZone.transform().setLocalPosition({0.0f, kDestroyZoneY, 60.0f});
        auto& zoneBox = destroyZone.addComponent<fw::BoxCollider>();
        zoneBox.setSize({400.0f, 2.0f, 400.0f});
        zoneBox.setTrigger(true);
        auto& destroyCatcher = destroyZone.addComponent<GAME::Common::CollisionCatcher>();

        if (setup.decoy) {
            fw::SceneObject& decoy = e.createObject("Decoy");
            decoy.setTag(lv::Tags::ThrowObject);
            decoy.transform().setLocalPosition(kDecoyPosition);
            decoy.addComponent<fw::BoxCollider>().setSize({4.0f, 4.0f, 4.0f});
            decoy.addComponent<lv::ThrowObjectRefs>();
            scene.decoy = &decoy;
        }

        fw::SceneObject& pastaParent = e.createObject("PastaParent");
        pastaParent.transform().setLocalPosition(kPastaParentPosition);
        scene.pastaParent = &pastaParent;

        fw::SceneObject& background = e.createObject("Background");
        background.addComponent<fw::UiRect>();
        auto& backgroundImage = background.addComponent<fw::Image>();

        fw::SceneObject& hub = e.createObject("Level");
        auto& level = hub.addComponent<lv::LevelFeature>();
        level.levelSettings = settings;
        level.wallPrefab = wallTemplate();
        level.groundPrefab = groundTemplate();
        level.handlePrefab = fw::ObjectTemplate("Handle", [](fw::SceneObject&) {});
        level.fallParticlePrefab = fw::ObjectTemplate("FallEffect", [](fw::SceneObject&) {});
        for (int i = 0; i < setup.pastaShapes; ++i) {
            level.pastaPrefabs.emplace_back("Pasta" + std::to_string(i), [](fw::SceneObject& root) {
                root.addComponent<lv::PastaRefs>();
            });
            level.pastaPartPrefabs.push_back(partTemplate("PastaPart" + std::to_string(i)));
        }
        level.trayPrefabs = {trayTemplate("TrayA"), trayTemplate("TrayB"), trayTemplate("Tray")};
        pictures.clear();
        for (std::size_t i = 0; i < setup.throwObjects.size(); ++i) {
            level.throwObjectsPrefabs.push_back(throwTemplate(setup.throwObjects[i]));
            pictures.push_back(std::make_shared<fw::Texture>(
                1, 1, std::vector<glm::vec4>{{0.1f * static_cast<float>(i), 0.0f, 0.0f, 1.0f}},
                "Picture" + std::to_string(i)));
        }
        level.pastaTextures = pictures;
        level.backColors = setup.backColors;
        level.foundationColors = setup.foundationColors;
        level.cargoColors = setup.cargoColors;
        level.pastaParent = &pastaParent;
        level.backgroundImage = backgroundImage;
        level.endCircle = circle;
        level.destroyTrigger = destroyCatcher;
        level.cam1 = cam1;
        level.cam2 = cam2;
        scene.level = &level;
        scene.throwLogic = &hub.addComponent<lv::ThrowObjectLogic>();
        scene.knives = e.find<GAME::Knives::KnivesFeature>();
    }
};

}  // namespace pm::testing
