/*
 * Shows and hides the two hint panels. Each panel is checked on its own, so a missing one does not
 * stop the other, and a null screen or one without its main screen object ends the call early.
 */
#include "mixer/ThrowHints.h"

#include "screens/MainScreenFeature.h"

namespace GAME::Level {

void ShowThrowHints(GAME::MainScreen::MainScreenFeature* screen) {
    auto* refs = screen ? screen->mainScreen.get() : nullptr;
    if (!refs) return;
    if (refs->taToThrowTextPanel) refs->taToThrowTextPanel->show();
    if (refs->tapToThrowHand) refs->tapToThrowHand->show();
}

void HideThrowHints(GAME::MainScreen::MainScreenFeature* screen) {
    auto* refs = screen ? screen->mainScreen.get() : nullptr;
    if (!refs) return;
    if (refs->tapToThrowHand) refs->tapToThrowHand->hide();
    if (refs->taToThrowTextPanel) refs->taToThrowTextPanel->hide();
}

}  // namespace GAME::Level
