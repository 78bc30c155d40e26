/*
 * Runs the idle hint from touches on the control image. Lifting the finger starts a delay routine
 * whose handle is kept in LevelFeature; touching again stops it and hides the hand and its text,
 * and completing the level stops it too. The touch handlers work only between onEnable and
 * onDisable, and both need the pointers found in onCreate.
 */
#include "screens/TutorialLogic.h"

#include "common/SpriteTapCatcher.h"
#include "framework/core/Engine.h"
#include "level/LevelFeature.h"
#include "screens/MainScreenFeature.h"

namespace GAME::MainScreen {

namespace fw = pm::framework;

namespace {

// An unset panel is skipped, so a level without a hand can still show the text.
void showPanel(const fw::Ref<fw::AnimatedPanel>& panel) {
    if (auto* p = panel.get()) p->show();
}

void hidePanel(const fw::Ref<fw::AnimatedPanel>& panel) {
    if (auto* p = panel.get()) p->hide();
}

}  // namespace

void TutorialLogic::onCreate() {
    _mainScreenFeature = engine().find<MainScreenFeature>();
    _levelFeature = getComponent<GAME::Level::LevelFeature>();
}

void TutorialLogic::onEnable() {
    auto& controlImage = *_mainScreenFeature->mainScreen->controlImage;
    controlImage.AddOnUp<&TutorialLogic::TapUp>(this);
    controlImage.AddOnDown<&TutorialLogic::TapDown>(this);
    _levelFeature->LevelComplete.add<&TutorialLogic::StopDelay>(this);
}

void TutorialLogic::onDisable() {
    if (_mainScreenFeature) {
        // Each link is checked because the screen or its image may already be gone when this
        // component is disabled.
        if (auto* screen = _mainScreenFeature->mainScreen.get()) {
            if (auto* controlImage = screen->controlImage.get()) {
                controlImage->RemoveOnUp<&TutorialLogic::TapUp>(this);
                controlImage->RemoveOnDown<&TutorialLogic::TapDown>(this);
            }
        }
    }
    if (_levelFeature) _levelFeature->LevelComplete.remove<&TutorialLogic::StopDelay>(this);
}

void TutorialLogic::TapUp() {
    GAME::Level::LevelFeature& level = *_levelFeature;
    if (level.levelEnded || !level.allowTutorial) return;
    // An earlier pending delay is replaced, not stopped.
    level.currentTutorialDelay = startRoutine(ShowTutorialAfterDelay());
    delayEverStarted = true;
}

fw::Routine TutorialLogic::ShowTutorialAfterDelay() {
    co_await fw::waitSeconds(10.0f);
    // The hand is read after the wait, so a hand changed in the meantime is the one shown.
    showPanel(_levelFeature->currentHand);
    showPanel(_mainScreenFeature->mainScreen->controlTypeTextPanel);
}

void TutorialLogic::TapDown() {
    if (!delayEverStarted) return;
    _levelFeature->currentTutorialDelay.stop();
    hidePanel(_levelFeature->currentHand);
    hidePanel(_mainScreenFeature->mainScreen->controlTypeTextPanel);
}

// Stops a pending hint from appearing after completion; panels already showing are left as they
// are.
void TutorialLogic::StopDelay() {
    _levelFeature->currentTutorialDelay.stop();
}

}  // namespace GAME::MainScreen
