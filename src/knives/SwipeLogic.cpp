/*
 * Listens to the control image while the component is enabled and raises Swiped on KnivesFeature
 * for drag steps. onCreate finds the features; onEnable and onDisable add and remove the same four
 * handlers. A press can set allowControl, the flag shared through LevelFeature, and drag steps
 * raise nothing until it is set.
 */
#include "knives/SwipeLogic.h"

#include <cmath>
#include <string>

#include "common/SpriteTapCatcher.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "knives/KnivesFeature.h"
#include "level/LevelFeature.h"
#include "screens/MainScreenFeature.h"
#include "screens/MainScreenRefs.h"

namespace GAME::Knives {

// Has to run before onEnable: while _mainScreenFeature is null, controlImage() returns null and no
// handler is added.
void SwipeLogic::onCreate() {
    _levelFeature = engine().find<GAME::Level::LevelFeature>();
    _mainScreenFeature = engine().find<GAME::MainScreen::MainScreenFeature>();
    _knivesFeature = engine().find<KnivesFeature>();
}

void SwipeLogic::onEnable() {
    auto* catcher = controlImage();
    if (!catcher) return;
    catcher->AddOnDown<&SwipeLogic::TapDown>(this);
    catcher->AddDrag<&SwipeLogic::Dragged>(this);
    catcher->AddBeginDrag<&SwipeLogic::BeginDrag>(this);
    catcher->AddEndDrag<&SwipeLogic::EndDrag>(this);
}

// Mirrors onEnable pair for pair, so a handler added there needs its removal here. The catcher is
// looked up afresh and may be gone by now.
void SwipeLogic::onDisable() {
    auto* catcher = controlImage();
    if (!catcher) return;
    catcher->RemoveOnDown<&SwipeLogic::TapDown>(this);
    catcher->RemoveDrag<&SwipeLogic::Dragged>(this);
    catcher->RemoveBeginDrag<&SwipeLogic::BeginDrag>(this);
    catcher->RemoveEndDrag<&SwipeLogic::EndDrag>(this);
}

GAME::Common::SpriteTapCatcher* SwipeLogic::controlImage() const {
    if (!_mainScreenFeature) return nullptr;
    auto* refs = _mainScreenFeature->mainScreen.get();
    return refs ? refs->controlImage.get() : nullptr;
}

float SwipeLogic::screenWidth() const {
    return static_cast<float>(
        engine().service<pm::framework::InputSystem>()->pointer().screenWidth());
}

// Takes effect only between the last throw and the level's end; once the controls are on, further
// presses change nothing.
void SwipeLogic::TapDown() {
    auto& level = *_levelFeature;
    if (!level.allowControl && !level.levelEnded && level.allThrown) level.allowControl = true;
}

void SwipeLogic::Dragged(const pm::framework::PointerEventData& data) {
    deltaPosition = data.delta;
    if (!_levelFeature->allowControl) return;

    // Both axes by the width, so a step of the same length counts the same either way.
    const float width = screenWidth();
    const float nx = deltaPosition.x / width;
    const float ny = deltaPosition.y / width;

    // The vertical words are reversed: a step towards the bottom of the screen is "up", and
    // the movers read them in that sense, so the knife still follows the finger.
    std::string direction;
    // The longer axis names the direction: a step of (30, -40) on a screen 1000 wide gives 0.03
    // and -0.04, hence "up".
    if (nx != 0.0f && std::abs(nx) > std::abs(ny)) {
        direction = deltaPosition.x < 0.0f ? "left" : "right";
    } else if (ny != 0.0f && std::abs(nx) < std::abs(ny)) {
        direction = deltaPosition.y < 0.0f ? "up" : "down";
    } else {
        // A zero step or an exact diagonal such as (5, 5) favours neither axis and raises nothing.
        return;
    }
    if (!_knivesFeature->Swiped.absent()) _knivesFeature->Swiped.raise(direction, nx, ny);
}

void SwipeLogic::BeginDrag(const pm::framework::PointerEventData&) {
    deltaPosition = {0.0f, 0.0f};
}

void SwipeLogic::EndDrag(const pm::framework::PointerEventData&) {
    deltaPosition = {0.0f, 0.0f};
}

}  // namespace GAME::Knives
