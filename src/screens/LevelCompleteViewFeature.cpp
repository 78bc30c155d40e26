#include "screens/LevelCompleteViewFeature.h"

#include "common/SpriteTapCatcher.h"
#include "framework/core/Engine.h"
#include "framework/data/PrefsKeys.h"
#include "level/LevelFeature.h"
#include "level/NextLevelNumber.h"
#include "picture/PictureChoice.h"
#include "platform/core/PreferenceStore.h"
#include "scenes/GameSceneManagementFeature.h"
#include "screens/MainScreenFeature.h"

namespace GAME::LevelCompleteView {

namespace fw = pm::framework;
using GAME::Level::LevelFeature;

namespace {

void hidePanel(const fw::Ref<fw::AnimatedPanel>& panel) {
    if (auto* p = panel.get()) p->hide();
}

}  // namespace

void LevelCompleteViewFeature::onCreate() {
    _levelFeature = engine().find<LevelFeature>();
    _gameSceneManagementFeature = engine().find<GAME::Scenes::GameSceneManagementFeature>();
    _mainScreenFeature = engine().find<GAME::MainScreen::MainScreenFeature>();
}

void LevelCompleteViewFeature::onEnable() {
    _levelFeature->LevelComplete.add<&LevelCompleteViewFeature::StartCompleteScreenLogic>(this);
    levelComplete->nextLevelButton->onClick.add<&LevelCompleteViewFeature::NextLevelClicked>(this);
}

void LevelCompleteViewFeature::onDisable() {
    if (_levelFeature)
        _levelFeature->LevelComplete.remove<&LevelCompleteViewFeature::StartCompleteScreenLogic>(
            this);
    if (auto* screen = levelComplete.get()) {
        if (auto* button = screen->nextLevelButton.get())
            button->onClick.remove<&LevelCompleteViewFeature::NextLevelClicked>(this);
    }
}

void LevelCompleteViewFeature::StartCompleteScreenLogic() {
    LevelFeature& level = *_levelFeature;
    // The win is kept at once, so closing the game before the button is pressed loses
    // nothing. The hub keeps this level's number: the button stores the same number again.
    // A picture of the player's own was for this level only: the same write lets it go.
    if (auto* store = engine().service<pm::platform::PreferenceStore>()) {
        const pm::platform::PreferenceChange win[] = {
            {std::string(GAME::Global::PrefsKeys::CurrentLevel),
             GAME::Level::nextLevelNumber(level.currentLevel)},
            {std::string(GAME::Picture::PictureKeys::Chosen), std::nullopt},
        };
        store->writeTogether(win);
    }
    if (!level.LevelEnd.absent()) level.LevelEnd.raise(true);
    if (auto* confetti = level.confetti.get()) confetti->setActive(true);
    levelComplete->levelCompleteView->show();

    level.allowTutorial = false;
    // A level without a hand hint must still reach its next-level button.
    hidePanel(level.currentHand);
    hidePanel(_mainScreenFeature->mainScreen->controlTypeTextPanel);
    level.currentTutorialDelay.stop();

    startRoutine(ShowCompleteScreenAfterDelay());
}

fw::Routine LevelCompleteViewFeature::ShowCompleteScreenAfterDelay() {
    co_await fw::waitSeconds(4.0f);
    LevelFeature& level = *_levelFeature;
    // The advert does not hold the sequence up: it goes on a second later
    // whatever it does.
    if (!level.ShowInterstitialVideo.absent()) level.ShowInterstitialVideo.raise("ad_on_replay");
    co_await fw::waitSeconds(1.0f);

    _mainScreenFeature->mainScreen->controlImage->sceneObject().setActive(false);
    level.levelEnded = true;
    level.allowControl = false;

    LevelCompleteViewRefs& screen = *levelComplete;
    screen.blackBackPanel->show();
    screen.nextLevelButtonPanel->show();
    screen.circlePanel->show();
}

void LevelCompleteViewFeature::NextLevelClicked() {
    LevelFeature& level = *_levelFeature;
    level.currentLevel = GAME::Level::nextLevelNumber(level.currentLevel);
    engine().service<pm::platform::PreferenceStore>()->setInt(GAME::Global::PrefsKeys::CurrentLevel,
                                                              level.currentLevel);
    _gameSceneManagementFeature->RestartScene();
}

}  // namespace GAME::LevelCompleteView
