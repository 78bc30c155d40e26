#include "knives/CircleKnifeControlsLogic.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "knives/KnivesFeature.h"
#include "level/LevelFeature.h"
#include "platform/core/Log.h"

namespace GAME::Knives {

namespace fw = pm::framework;
using GAME::Level::LevelFeature;

namespace {

// The knife's Euler z angle, in [0, 360).
float angleOf(const fw::Transform& t) {
    return t.eulerAngles().z;
}

// About the knife's own z axis: adds to its Euler z and keeps its x and y.
void turnBy(fw::Transform& t, float degrees) {
    t.setRotation(
        glm::normalize(t.rotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1))));
}

// Setting the angle also clears any x and y angle the template had.
void setAngle(fw::Transform& t, float degrees) {
    t.setEulerAngles({0.0f, 0.0f, degrees});
}

}  // namespace

void CircleKnifeControlsLogic::onCreate() {
    _knivesFeature = getComponent<KnivesFeature>();
    _levelFeature = engine().find<LevelFeature>();
}

void CircleKnifeControlsLogic::onEnable() {
    _knivesFeature->CircleKnifeSpawned.add<&CircleKnifeControlsLogic::StartCircleKnifeMoveLogic>(
        this);
    _knivesFeature->Swiped.add<&CircleKnifeControlsLogic::Swiped>(this);
}

void CircleKnifeControlsLogic::onDisable() {
    _knivesFeature->CircleKnifeSpawned.remove<&CircleKnifeControlsLogic::StartCircleKnifeMoveLogic>(
        this);
    _knivesFeature->Swiped.remove<&CircleKnifeControlsLogic::Swiped>(this);
}

void CircleKnifeControlsLogic::StartCircleKnifeMoveLogic(KnifeRefs* spawned) {
    knife = spawned;
    const auto controls = _levelFeature->currentControls;
    if (controls == LevelFeature::controlType::hold) {
        spawned->startRoutine(CircleKnifeMoveCycle(spawned));
    } else if (controls == LevelFeature::controlType::slide && !_levelFeature->circleSlide) {
        spawned->startRoutine(RotateKnifeSlide(spawned));
    }
}

void CircleKnifeControlsLogic::Swiped(std::string direction, float deltaX, float deltaY) {
    if (_levelFeature->currentKnifeType != LevelFeature::knifeType::circle) return;
    switch (_levelFeature->currentControls) {
        case LevelFeature::controlType::swipe:
            SwipeLogic(direction);
            break;
        case LevelFeature::controlType::slide:
            SlideLogic(direction, deltaX, deltaY);
            break;
        case LevelFeature::controlType::hold:
            break;
    }
}

void CircleKnifeControlsLogic::SlideLogic(const std::string&, float deltaX, float deltaY) {
    if (_levelFeature->currentControls != LevelFeature::controlType::slide ||
        !_levelFeature->allowControl || !knife) {
        return;
    }
    fw::Transform& t = knife->transform();
    if (!_levelFeature->circleSlide) {
        // Relative to where the knife points now, not to the last target: a drag to the right
        // lowers the target angle.
        const float gain = _knivesFeature->knivesSettings->circleKnifeSlideSpeedMultiplier;
        endRot = angleOf(t) + deltaX * -360.0f * gain * 0.7f;
        return;
    }
    if (!(std::abs(deltaX) > 0.001f && std::abs(deltaY) > 0.001f)) return;
    // Both deltas were divided by the width; scaling back to pixels gives the drag's true
    // direction on a screen of any shape.
    const auto& pointer = engine().service<fw::InputSystem>()->pointer();
    const float w = static_cast<float>(pointer.screenWidth());
    const float h = static_cast<float>(pointer.screenHeight());
    endRot = std::atan2(h * deltaY, w * deltaX) * 180.0f / 3.1415927f * 0.7f;
    setAngle(t, endRot);
    pm::platform::log().info("CIRCLE");
}

void CircleKnifeControlsLogic::SwipeLogic(const std::string& direction) {
    // Control can come seconds before the knife: a swipe then has nothing to turn.
    if (!knife) return;
    const float z = angleOf(knife->transform());
    int turn = 0;
    float target = 0.0f;
    if (direction == "left") {
        // Up to the next multiple of 180 above z.
        turn = 1;
        target = z < 180.0f ? 180.0f : 360.0f;
    } else if (direction == "right") {
        // Down to the next multiple of 180 below z; a half-turn from 0 ends at 180.
        turn = -1;
        target = (z == 0.0f || z > 180.0f) ? 180.0f : 0.0f;
    }
    // "up" and "down" keep turn 0 and target 0: the angle is set to 0 at once.
    currentCoroutine.stop();
    currentCoroutine = knife->startRoutine(RotateKnife(turn, target));
}

fw::Routine CircleKnifeControlsLogic::RotateKnife(int turn, float target) {
    KnifeRefs* turned = knife.get();
    if (!turned) co_return;
    fw::Transform& t = turned->transform();
    const float start = angleOf(t);
    const auto step = [&](float sense) {
        const float speed = _knivesFeature->knivesSettings->circleKnifeRotationSpeed;
        turnBy(t,
               engine().time().deltaTime * speed * sense * _knivesFeature->slicingSpeedMultiplier);
    };
    // Each loop tests before it turns, and passing 0 or 360 wraps the angle out of the tested
    // range, which ends the loop.
    if (turn == 1) {
        while (angleOf(t) < target && angleOf(t) >= start) {
            step(1.0f);
            co_await fw::waitEndOfFrame();
        }
    } else if (turn == -1 && start == 0.0f) {
        // From 0 the first step wraps to just below 360, which is above any target.
        while (angleOf(t) > target || angleOf(t) == 0.0f) {
            step(-1.0f);
            co_await fw::waitEndOfFrame();
        }
    } else if (turn == -1) {
        while (angleOf(t) > target && angleOf(t) <= start) {
            step(-1.0f);
            co_await fw::waitEndOfFrame();
        }
    }
    if (target == 360.0f) target = 0.0f;
    setAngle(t, target);
}

fw::Routine CircleKnifeControlsLogic::CircleKnifeMoveCycle(KnifeRefs* turned) {
    fw::Transform& t = turned->transform();
    while (true) {
        if (Pressed() && _levelFeature->allowControl) {
            turnBy(t, engine().time().deltaTime *
                          _knivesFeature->knivesSettings->circleKnifeRotationSpeed *
                          _knivesFeature->slicingSpeedMultiplier);
        }
        co_await fw::waitEndOfFrame();
    }
}

fw::Routine CircleKnifeControlsLogic::RotateKnifeSlide(KnifeRefs* turned) {
    fw::Transform& t = turned->transform();
    // Does not test allowControl: the knife keeps settling on the last target.
    while (true) {
        const float step =
            engine().time().deltaTime * 1000.0f * _knivesFeature->slicingSpeedMultiplier;
        setAngle(t, MoveTowardsAngle(angleOf(t), endRot, step));
        co_await fw::waitEndOfFrame();
    }
}

float CircleKnifeControlsLogic::MoveTowardsAngle(float current, float target, float step) {
    // The signed difference wrapped into (-180, 180].
    float delta = target - current;
    delta -= std::floor(delta / 360.0f) * 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    if (std::abs(delta) < step) return target;
    return current + (delta < 0.0f ? -step : step);
}

bool CircleKnifeControlsLogic::Pressed() const {
    const auto* input = engine().service<fw::InputSystem>();
    if (!input) return false;
    // Anywhere on the screen, not only on the control image.
    return input->pointer().held() || input->pointer().touchCount() > 0;
}

}  // namespace GAME::Knives
