#pragma once
// A small play scene for the knives: the level hub, the knife hub with its three movers and
// the blade logic, the drag input on a full-screen control image, and knife templates made in
// code (a box blade with a trigger, its catcher and the knife record). The services are real:
// input on a 1080 x 1920 screen, UI, physics and tweens. Time runs at the level's scale of 2.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "common/CollisionCatcher.h"
#include "common/SpriteTapCatcher.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/Collider.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/physics/Rigidbody.h"
#include "framework/render/MeshRenderer.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiSystem.h"
#include "knives/CircleKnifeControlsLogic.h"
#include "knives/KnifeMoveLogic.h"
#include "knives/KnifeRefs.h"
#include "knives/KnivesCollisionLogic.h"
#include "knives/KnivesFeature.h"
#include "knives/KnivesSettings.h"
#include "knives/SwipeLogic.h"
#include "level/LevelFeature.h"
#include "level/PastaRefs.h"
#include "level/Tags.h"
#include "screens/MainScreenFeature.h"
#include "screens/MainScreenRefs.h"

namespace pm::testing {

namespace fw = pm::framework;
namespace kn = GAME::Knives;
using KnifeType = GAME::Level::LevelFeature::knifeType;
using Controls = GAME::Level::LevelFeature::controlType;

// Straight knives cross a 20-unit square around the origin: the horizontal one from y 10 down
// to y -10, the vertical and diagonal ones from x -10 right to x 10.
inline kn::KnivesSettings knivesTestSettings() {
    kn::KnivesSettings s;
    s.circleKnifeRotationSpeed = 100.0f;
    s.linearKnifeSpeed = 10.0f;
    s.slideControlsSpeedMultiplier = 50.0f;
    s.circleKnifeSlideSpeedMultiplier = 1.0f;
    s.horizontalKnifePosition = {0.0f, 10.0f, 0.0f};
    s.horizontalKnifeRotation = {0.0f, 0.0f, 0.0f};
    s.horizontalKnifeEndPosition = {0.0f, -10.0f, 0.0f};
    s.verticalKnifePosition = {-10.0f, 0.0f, 0.0f};
    s.verticalKnifeRotation = {0.0f, 0.0f, 90.0f};
    s.verticalKnifeEndPosition = {10.0f, 0.0f, 0.0f};
    s.diagonalKnifePosition = {-10.0f, 10.0f, 0.0f};
    s.diagonalKnifeRotation = {0.0f, 0.0f, 45.0f};
    s.diagonalKnifeEndPosition = {10.0f, -10.0f, 0.0f};
    return s;
}

// A blade 8 long, 1 high and 1 deep whose trigger zone is the whole box. The kinematic body
// makes the zone a moving one: a trigger meets nothing that stands as still as it does, and
// the sheets' colliders have no body of their own.
inline fw::Template<kn::KnifeRefs> knifeTemplate(const std::string& name, glm::vec3 position,
                                                 glm::vec3 euler) {
    return {name, [position, euler](fw::SceneObject& root) {
                root.setTag(GAME::Level::Tags::Knife);
                root.transform().setLocalPosition(position);
                root.transform().setLocalEulerAngles(euler);
                auto& blade = root.addComponent<fw::BoxCollider>();
                blade.setSize({8.0f, 1.0f, 1.0f});
                blade.setTrigger(true);
                root.addComponent<fw::Rigidbody>().setKinematic(true);
                auto& refs = root.addComponent<kn::KnifeRefs>();
                refs.trigger = root.addComponent<GAME::Common::CollisionCatcher>();
                refs.renderer = root.addComponent<fw::MeshRenderer>();
                fw::SceneObject& end = root.engine().createObject("EndOfKnife", &root);
                end.transform().setLocalPosition({4.0f, 0.0f, 0.0f});
                refs.endOfKnife = &end;
            }};
}

// One drag step as KnivesFeature.Swiped carries it.
struct Swipe {
    std::string direction;
    float deltaX;
    float deltaY;
};

// Hears the knife hub's events and the level's cut events in the order they are raised, with
// what they carried and what the speed factor was at the time.
class KnifeEventLog {
  public:
    KnifeEventLog(GAME::Level::LevelFeature& level, kn::KnivesFeature& knives)
        : level_(level), knives_(knives) {
        knives_.CircleKnifeSpawned.add<&KnifeEventLog::CircleKnifeSpawned>(this);
        knives_.HorizontalKnifeSpawned.add<&KnifeEventLog::HorizontalKnifeSpawned>(this);
        knives_.VerticalKnifeSpawned.add<&KnifeEventLog::VerticalKnifeSpawned>(this);
        knives_.DiagonalKnifeSpawned.add<&KnifeEventLog::DiagonalKnifeSpawned>(this);
        knives_.KnifeSpawned.add<&KnifeEventLog::KnifeSpawned>(this);
        knives_.Swiped.add<&KnifeEventLog::Swiped>(this);
        level_.PastaSliced.add<&KnifeEventLog::PastaSliced>(this);
        level_.StartedSlice.add<&KnifeEventLog::StartedSlice>(this);
    }
    ~KnifeEventLog() {
        knives_.CircleKnifeSpawned.remove<&KnifeEventLog::CircleKnifeSpawned>(this);
        knives_.HorizontalKnifeSpawned.remove<&KnifeEventLog::HorizontalKnifeSpawned>(this);
        knives_.VerticalKnifeSpawned.remove<&KnifeEventLog::VerticalKnifeSpawned>(this);
        knives_.DiagonalKnifeSpawned.remove<&KnifeEventLog::DiagonalKnifeSpawned>(this);
        knives_.KnifeSpawned.remove<&KnifeEventLog::KnifeSpawned>(this);
        knives_.Swiped.remove<&KnifeEventLog::Swiped>(this);
        level_.PastaSliced.remove<&KnifeEventLog::PastaSliced>(this);
        level_.StartedSlice.remove<&KnifeEventLog::StartedSlice>(this);
    }
    KnifeEventLog(const KnifeEventLog&) = delete;
    KnifeEventLog& operator=(const KnifeEventLog&) = delete;

    std::vector<std::string> lines;
    std::vector<kn::KnifeRefs*> knives;  // the argument of every spawn event
    std::vector<Swipe> swipes;
    std::vector<GAME::Level::PastaRefs*> sheets;  // the argument of every PastaSliced
    std::vector<bool> moveAbleAtSliced;           // the sheet's moveAble inside PastaSliced
    std::vector<float> factorAtEvent;             // slicingSpeedMultiplier when each cut event came

  private:
    void spawned(const char* line, kn::KnifeRefs* knife) {
        lines.push_back(line);
        knives.push_back(knife);
    }
    void CircleKnifeSpawned(kn::KnifeRefs* k) { spawned("CircleKnifeSpawned", k); }
    void HorizontalKnifeSpawned(kn::KnifeRefs* k) { spawned("HorizontalKnifeSpawned", k); }
    void VerticalKnifeSpawned(kn::KnifeRefs* k) { spawned("VerticalKnifeSpawned", k); }
    void DiagonalKnifeSpawned(kn::KnifeRefs* k) { spawned("DiagonalKnifeSpawned", k); }
    void KnifeSpawned(kn::KnifeRefs* k) { spawned("KnifeSpawned", k); }
    void Swiped(std::string direction, float dx, float dy) {
        lines.push_back("Swiped");
        swipes.push_back({std::move(direction), dx, dy});
    }
    void PastaSliced(GAME::Level::PastaRefs* sheet) {
        lines.push_back("PastaSliced");
        sheets.push_back(sheet);
        moveAbleAtSliced.push_back(sheet->moveAble);
        factorAtEvent.push_back(knives_.slicingSpeedMultiplier);
    }
    void StartedSlice() {
        lines.push_back("StartedSlice");
        factorAtEvent.push_back(knives_.slicingSpeedMultiplier);
    }

    GAME::Level::LevelFeature& level_;
    kn::KnivesFeature& knives_;
};

class KnivesSceneFixture : public ::testing::Test {
  protected:
    // Real seconds per frame; at the level's time scale of 2 each frame is 0.05 scaled seconds.
    static constexpr float kFrame = 0.025f;
    static constexpr float kScaledFrame = 0.05f;
    static constexpr int kScreenWidth = 1080;
    static constexpr int kScreenHeight = 1920;
    // Where the circle knife template stands, turned so that setting an angle shows.
    static constexpr glm::vec3 kCirclePosition{2.0f, -3.0f, 0.0f};
    static constexpr glm::vec3 kCircleEuler{10.0f, 20.0f, 30.0f};

    fw::Engine engine;
    fw::InputSystem input{engine, kScreenWidth, kScreenHeight};
    fw::UiSystem ui{engine, input.pointer()};
    fw::PhysicsSystem physics{engine};
    fw::Tweens tweenSystem{engine};
    std::shared_ptr<kn::KnivesSettings> settings =
        std::make_shared<kn::KnivesSettings>(knivesTestSettings());

    GAME::Level::LevelFeature* level = nullptr;
    kn::KnivesFeature* knives = nullptr;
    kn::KnifeMoveLogic* mover = nullptr;
    kn::CircleKnifeControlsLogic* circle = nullptr;
    kn::KnivesCollisionLogic* collision = nullptr;
    kn::SwipeLogic* swipe = nullptr;
    GAME::Common::SpriteTapCatcher* controlImage = nullptr;

    KnivesSceneFixture() {
        engine.provide<fw::InputSystem>(&input);
        engine.provide<fw::UiSystem>(&ui);
        engine.provide<fw::PhysicsSystem>(&physics);
        engine.provide<fw::Tweens>(&tweenSystem);
        engine.addSystem(input);
        engine.addSystem(physics);
        engine.addSystem(ui);
        engine.addSystem(tweenSystem);
        engine.time().timeScale = 2.0f;
        build();
        // The state the knives meet once everything is thrown and the player has pressed; the
        // speed factor as level initialisation leaves it.
        level->allThrown = true;
        level->allowControl = true;
        knives->slicingSpeedMultiplier = 0.2f;
    }

    // Brings the knife of that type in as the game does: the arrival tween of the first truck
    // completes inside a frame and raises CargoMovedIn. Runs that one frame.
    kn::KnifeRefs& spawn(KnifeType type, Controls controls) {
        level->currentKnifeType = type;
        level->currentControls = controls;
        fw::tweens(engine).value(0.0f, 1.0f, 0.01f, [](float) {}).onComplete([this] {
            if (!level->CargoMovedIn.absent()) level->CargoMovedIn.raise();
        });
        frame();
        return *knives->currentKnife;
    }

    // One frame; `inject` feeds the frame's pointer events, as the window would.
    template <class F>
    void frame(F&& inject) {
        inject(input.pointer());
        engine.frame(kFrame);
    }
    void frame() {
        frame([](pm::platform::PointerInput&) {});
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    void press(glm::vec2 at) {
        frame([at](pm::platform::PointerInput& p) { p.press(at.x, at.y); });
    }
    void moveTo(glm::vec2 at) {
        frame([at](pm::platform::PointerInput& p) { p.moveTo(at.x, at.y); });
    }
    void release(glm::vec2 at) {
        frame([at](pm::platform::PointerInput& p) { p.release(at.x, at.y); });
    }
    // A drag step of that many pixels delivered straight to the catcher's handler.
    void drag(glm::vec2 delta) {
        fw::PointerEventData data;
        data.delta = delta;
        data.dragging = true;
        swipe->Dragged(data);
    }

    static float angleOf(const kn::KnifeRefs& knife) {
        return knife.sceneObject().transform().eulerAngles().z;
    }
    static glm::vec3 positionOf(const kn::KnifeRefs& knife) {
        return knife.sceneObject().transform().position();
    }

  private:
    void build() {
        fw::Engine::ConstructionScope scope(engine);
        fw::SceneObject& levelObject = engine.createObject("Level");
        level = &levelObject.addComponent<GAME::Level::LevelFeature>();

        fw::SceneObject& knivesObject = engine.createObject("Knives");
        knives = &knivesObject.addComponent<kn::KnivesFeature>();
        knives->knivesSettings = settings;
        knives->circleKnifePrefab = knifeTemplate("CircleKnife", kCirclePosition, kCircleEuler);
        knives->simpleKnifePrefab = knifeTemplate("SimpleKnife", {50.0f, 50.0f, 50.0f}, {0, 0, 0});
        mover = &knivesObject.addComponent<kn::KnifeMoveLogic>();
        circle = &knivesObject.addComponent<kn::CircleKnifeControlsLogic>();
        collision = &knivesObject.addComponent<kn::KnivesCollisionLogic>();

        // The screen's feature stays off: only its record of the control image is read here.
        fw::SceneObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<fw::Canvas>();
        auto& canvasRect = canvas.addComponent<fw::UiRect>();
        canvasRect.anchorMin = {0.0f, 0.0f};
        canvasRect.anchorMax = {1.0f, 1.0f};
        canvasRect.sizeDelta = {0.0f, 0.0f};
        fw::SceneObject& screenObject = engine.createObject("MainScreen", &canvas);
        auto& refs = screenObject.addComponent<GAME::MainScreen::MainScreenRefs>();
        auto& screen = screenObject.addComponent<GAME::MainScreen::MainScreenFeature>();
        screen.setEnabled(false);
        screen.mainScreen = refs;
        fw::SceneObject& control = engine.createObject("ControlImage", &screenObject);
        auto& controlRect = control.addComponent<fw::UiRect>();
        controlRect.anchorMin = {0.0f, 0.0f};
        controlRect.anchorMax = {1.0f, 1.0f};
        controlRect.sizeDelta = {0.0f, 0.0f};
        control.addComponent<fw::Image>();
        controlImage = &control.addComponent<GAME::Common::SpriteTapCatcher>();
        refs.controlImage = controlImage;

        swipe = &engine.createObject("Swipe").addComponent<kn::SwipeLogic>();
    }
};

}  // namespace pm::testing
