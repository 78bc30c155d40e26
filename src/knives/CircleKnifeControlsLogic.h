#pragma once
// Turns the circle knife about its own z axis under the level's controls: it spins while held,
// follows horizontal drags (or, with the hub's circleSlide, points along the drag), or makes
// a half-turn on each left or right swipe.
#include <string>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/core/Routine.h"
#include "knives/KnifeRefs.h"

namespace GAME::Level {
class LevelFeature;
}

namespace GAME::Knives {

class KnivesFeature;

class CircleKnifeControlsLogic : public pm::framework::Component {
  public:
    // The circle knife; absent until one is spawned.
    pm::framework::Ref<KnifeRefs> knife;
    // The half-turn started last (swipe controls).
    pm::framework::RoutineHandle currentCoroutine;
    // Target angle of the slide-follow routine, degrees. A fresh knife under slide controls
    // turns to it before any input.
    float endRot = 90.0f;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of KnivesFeature.CircleKnifeSpawned: takes the knife and starts the routine of
    // the level's controls, owned by the knife so that it ends with it.
    void StartCircleKnifeMoveLogic(KnifeRefs* spawned);
    // Handler of KnivesFeature.Swiped.
    void Swiped(std::string direction, float deltaX, float deltaY);
    // Swipe controls: "left" and "right" start a half-turn, "up" and "down" set the angle to 0.
    void SwipeLogic(const std::string& direction);
    // Slide controls: sets the target angle, or with circleSlide the angle itself.
    void SlideLogic(const std::string& direction, float deltaX, float deltaY);

    // The half-turn of the held knife: turns it in the sense of `turn` (1, -1 or 0) until it
    // passes the target, then snaps it there (a target of 360 snaps to 0).
    pm::framework::Routine RotateKnife(int turn, float target);
    // Hold controls: spins the knife in the positive sense while pressed.
    pm::framework::Routine CircleKnifeMoveCycle(KnifeRefs* turned);
    // Slide controls: turns the knife the shorter way towards endRot.
    pm::framework::Routine RotateKnifeSlide(KnifeRefs* turned);

    // The angle `step` degrees from `current` towards `target`, the shorter way round; the
    // target itself once it is nearer than the step.
    static float MoveTowardsAngle(float current, float target, float step);

  private:
    bool Pressed() const;

    KnivesFeature* _knivesFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Knives
