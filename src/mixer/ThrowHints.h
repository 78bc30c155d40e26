#pragma once
// The main screen's throwing hint (a text panel and a hand): shown as the tray comes in,
// hidden at the first grab. A screen without the hint panels shows nothing.
namespace GAME::MainScreen {
class MainScreenFeature;
}

namespace GAME::Level {

void ShowThrowHints(GAME::MainScreen::MainScreenFeature* screen);
void HideThrowHints(GAME::MainScreen::MainScreenFeature* screen);

}  // namespace GAME::Level
