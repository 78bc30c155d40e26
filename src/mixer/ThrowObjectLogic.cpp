/*
 * Runs the throwing stage as a chain of events and tweens. StartThrowCycle arms the pointer, and
 * everyFrame turns presses and releases into a grab, a ThrowObject event or a move back to the
 * tray. Each finished flight takes its object off objectsToThrow, and the one that empties the
 * list raises AllObjectsThrown. AfterThrowLogic then sends the tray away and raises StartMainGame
 * when it has gone. The events and the list belong to the LevelFeature on the same scene object,
 * which must be there before onEnable subscribes.
 */
#include "mixer/ThrowObjectLogic.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/Collider.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/tween/Tweens.h"
#include "level/LevelFeature.h"
#include "level/RestOffset.h"
#include "level/Tags.h"
#include "mixer/ThrowHints.h"
#include "screens/MainScreenFeature.h"

namespace GAME::Level {

namespace fw = pm::framework;

namespace {

constexpr float kMoveBackSeconds = 1.0f;
constexpr float kFlightSeconds = 1.0f;
constexpr float kGrowSeconds = 0.6f;
constexpr float kFallIntoMixer = 30.0f;  // below the opening, where the flight ends
constexpr int kFlightPathResolution = 10;
constexpr float kTrayExitDistance = 150.0f;
constexpr float kTrayExitSeconds = 2.0f;
constexpr int kMainViewPriority = 10;

}  // namespace

void ThrowObjectLogic::onCreate() {
    _levelFeature = getComponent<LevelFeature>();
    _mainScreenFeature = engine().find<GAME::MainScreen::MainScreenFeature>();
}

void ThrowObjectLogic::onEnable() {
    _levelFeature->LevelInitialized.add<&ThrowObjectLogic::StartThrowCycle>(this);
    // This component both raises and handles the event: pointerUp reaches the handler through it,
    // and other listeners can join in.
    _levelFeature->ThrowObject.add<&ThrowObjectLogic::ThrowObject>(this);
    _levelFeature->AllObjectsThrown.add<&ThrowObjectLogic::AfterThrowLogic>(this);
}

void ThrowObjectLogic::onDisable() {
    _levelFeature->LevelInitialized.remove<&ThrowObjectLogic::StartThrowCycle>(this);
    _levelFeature->ThrowObject.remove<&ThrowObjectLogic::ThrowObject>(this);
    _levelFeature->AllObjectsThrown.remove<&ThrowObjectLogic::AfterThrowLogic>(this);
}

void ThrowObjectLogic::onFirstFrame() { mainCam = fw::MainCamera::main(engine()); }

void ThrowObjectLogic::StartThrowCycle() {
    started = false;
    allowThrow = true;
    objectInHand = false;
}

void ThrowObjectLogic::everyFrame() {
    const auto& pointer = engine().service<fw::InputSystem>()->pointer();
    // The press comes before the release so that a tap within one frame grabs and then lets go;
    // the other way round, the object would stay in hand after the pointer was up.
    if (pointer.pressedThisFrame() && allowThrow) pointerDown();
    if (pointer.releasedThisFrame() && allowThrow) pointerUp();
    // The object may have been destroyed in hand: grabbed during its flight, it is held
    // until the flight ends and removes it.
    if (objectInHand && currentObject && mainCam) {
        const glm::vec2 at = pointer.position();
        currentObject->sceneObject().transform().setPosition(mainCam->screenToWorldPoint({at.x, at.y, kDragDepth}));
    }
}

void ThrowObjectLogic::pointerDown() {
    if (!mainCam) return;
    const auto* physics = engine().service<fw::PhysicsSystem>();
    const auto hit = physics->raycast(mainCam->screenPointToRay(engine().service<fw::InputSystem>()->pointer().position()));
    if (!hit || !hit->collider) return;
    fw::SceneObject& object = hit->collider->sceneObject();
    if (!object.compareTag(Tags::ThrowObject)) return;

    // Only the first grab after StartThrowCycle gets in here. LevelStarted also drives the stored
    // count of started levels, so raising it on each grab would count one level several times.
    if (!started) {
        started = true;
        if (!_levelFeature->LevelStarted.absent()) _levelFeature->LevelStarted.raise();
        HideThrowHints(_mainScreenFeature);
    }
    // An object already held is kept, so a further press cannot swap it for another.
    if (!currentObject) {
        currentObject = object.getComponent<ThrowObjectRefs>();
        objectInHand = true;
    }
}

void ThrowObjectLogic::pointerUp() {
    objectInHand = false;
    // The circle's flag at the moment of release decides between a throw and a return to the tray.
    if (_levelFeature->endCircle && _levelFeature->endCircle->mouseOverCircle) {
        if (ThrowObjectRefs* object = currentObject.get()) {
            if (!_levelFeature->ThrowObject.absent()) _levelFeature->ThrowObject.raise(object);
            currentObject = nullptr;
        }
        return;
    }
    if (ThrowObjectRefs* object = currentObject.get()) {
        fw::Transform& t = object->sceneObject().transform();
        // The rest place is computed anew from the tray, so the object needs no memory of where it
        // was picked up.
        fw::tweens(engine()).move(t, RestPlace(*_levelFeature->currentTray, *object), kMoveBackSeconds);
        currentObject = nullptr;
    }
}

void ThrowObjectLogic::ThrowObject(ThrowObjectRefs* object) {
    fw::Transform& t = object->sceneObject().transform();
    const glm::vec3 opening = _levelFeature->currentWall->throwPosition->transform().position();
    // Three waypoints: where the object was let go, the opening, and a point 30 units below it. An
    // opening at y = 12 ends the flight at y = -18.
    std::vector<glm::vec3> path{t.position(), opening, opening + glm::vec3(0.0f, -1.0f, 0.0f) * kFallIntoMixer};

    const bool sprout = std::string_view(object->sceneObject().name()).find("Sprout") != std::string_view::npos;
    auto& tweens = fw::tweens(engine());
    // The factor applies to the object's present scale: 2 grows to 3.6, or to 2.6 for a name
    // containing "Sprout". Growth ends after 0.6 seconds, before the one-second flight does.
    tweens.scale(t, t.localScale() * (sprout ? 1.3f : 1.8f), kGrowSeconds);

    // The callback runs a second later, when the component or the object may be gone. It therefore
    // holds Refs instead of raw pointers and gives up if either is empty.
    fw::Ref<ThrowObjectLogic> self(this);
    fw::Ref<ThrowObjectRefs> thrown(object);
    tweens.movePath(t, std::move(path), kFlightSeconds, kFlightPathResolution).onComplete([self, thrown] {
        ThrowObjectLogic* logic = self.get();
        ThrowObjectRefs* done = thrown.get();
        if (!logic || !done) return;
        LevelFeature& level = *logic->_levelFeature;
        auto& list = level.objectsToThrow;
        // The object leaves the list before the emptiness test below, so the last flight to finish
        // is the one that raises AllObjectsThrown.
        list.erase(std::remove_if(list.begin(), list.end(), [done](const auto& ref) { return ref == done; }), list.end());
        logic->engine().destroy(done->sceneObject());
        if (list.empty() && !level.AllObjectsThrown.absent()) level.AllObjectsThrown.raise();
    });
}

void ThrowObjectLogic::AfterThrowLogic() {
    LevelFeature& level = *_levelFeature;
    level.allThrown = true;
    // From here everyFrame ignores presses and releases until StartThrowCycle arms the throwing
    // again.
    allowThrow = false;

    if (level.endCircle) engine().destroy(level.endCircle->sceneObject());

    // The tray travels 150 times trayMoveVector in two seconds, so a vector of length 1 moves it
    // 150 units.
    fw::Transform& tray = level.currentTray->sceneObject().transform();
    fw::Ref<ThrowObjectLogic> self(this);
    fw::tweens(engine())
        .move(tray, tray.position() + level.trayMoveVector * kTrayExitDistance, kTrayExitSeconds)
        .onComplete([self] {
            ThrowObjectLogic* logic = self.get();
            if (!logic) return;
            LevelFeature& hub = *logic->_levelFeature;
            // The grid starts only once the empty tray is gone.
            if (hub.currentTray) logic->engine().destroy(hub.currentTray->sceneObject());
            if (!hub.StartMainGame.absent()) hub.StartMainGame.raise();
        });

    // These lines run as soon as the tray's move is set up, not when it ends, so the view changes
    // while the tray is still leaving. cam1 is switched on before cam2 goes off.
    level.cam1->sceneObject().setActive(true);
    level.cam1->priority = kMainViewPriority;
    level.cam2->sceneObject().setActive(false);
}

}  // namespace GAME::Level
