/*
 * Connects the play screen's buttons and hints to the level. When the level reports that it is
 * initialised, the code picks the hint text and the hand that fit its controls and knife, and
 * leaves that hand in the level's currentHand, where later handlers find it. Cutting hides the
 * hints, and AllObjectsThrown brings them back. A sliding circle knife is the exception: its hand
 * is moved by a routine and tracked by circleHand instead. Settings and progress go to the
 * preference store before any scene restart, because the reloaded level is built from what is
 * stored.
 */
#include "screens/MainScreenFeature.h"

#include <cmath>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "framework/core/Engine.h"
#include "framework/data/PrefsKeys.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/UiRect.h"
#include "level/LevelFeature.h"
#include "level/NextLevelNumber.h"
#include "picture/PictureChoice.h"
#include "platform/core/PreferenceStore.h"
#include "platform/haptics/Haptics.h"
#include "scenes/GameSceneManagementFeature.h"

namespace GAME::MainScreen {

namespace fw = pm::framework;
using GAME::Level::LevelFeature;

namespace {

using GAME::Global::PrefsKeys;

// Bought currency: a reset of progress must never take away what the player paid for.
constexpr std::string_view kDiamondsKey = "Diamonds";

// Accepts an empty reference, which currentHand is for a sliding circle knife, so callers need no
// check of their own.
void showPanel(const fw::Ref<fw::AnimatedPanel>& panel) {
    if (auto* p = panel.get()) p->show();
}

void hidePanel(const fw::Ref<fw::AnimatedPanel>& panel) {
    if (auto* p = panel.get()) p->hide();
}

void setImageActive(const fw::Ref<fw::Image>& image, bool active) {
    if (auto* i = image.get()) i->sceneObject().setActive(active);
}

}  // namespace

// These lookups must come before onEnable, which subscribes to the level's events straight through
// _levelFeature.
void MainScreenFeature::onCreate() {
    _gameSceneManagementFeature = engine().find<GAME::Scenes::GameSceneManagementFeature>();
    _levelFeature = engine().find<LevelFeature>();
}

void MainScreenFeature::onEnable() {
    MainScreenRefs& screen = *mainScreen;
    screen.restartButton->onClick.add<&MainScreenFeature::RestartButtonPressed>(this);
    // Reset asks first; only its confirmation deletes anything.
    screen.resetLevelButton->onClick.add<&MainScreenFeature::AskToResetLevel>(this);
    _levelFeature->LevelInitialized.add<&MainScreenFeature::SetLevelNumber>(this);
    _levelFeature->LevelStarted.add<&MainScreenFeature::LevelStarted>(this);
    screen.soundButton->onClick.add<&MainScreenFeature::SoundClicked>(this);
    screen.vibrationButton->onClick.add<&MainScreenFeature::VibrationClicked>(this);
    _levelFeature->AllObjectsThrown.add<&MainScreenFeature::ShowSecondTutorial>(this);
    screen.interVideoButton->onClick.add<&MainScreenFeature::ShowInterVideo>(this);
    screen.musicToggleButton->onClick.add<&MainScreenFeature::ToggleMusic>(this);
    // The two confirmation buttons are optional in the layout, unlike the buttons above, which are
    // used unchecked. Without a confirm button, ResetLevel is not reachable from this screen.
    if (auto* b = screen.resetConfirmButton.get())
        b->onClick.add<&MainScreenFeature::ResetLevel>(this);
    if (auto* b = screen.resetCancelButton.get())
        b->onClick.add<&MainScreenFeature::KeepProgress>(this);
}

void MainScreenFeature::onDisable() {
    // The screen's elements may already be gone when the scene is torn down.
    if (auto* screen = mainScreen.get()) {
        if (auto* b = screen->restartButton.get())
            b->onClick.remove<&MainScreenFeature::RestartButtonPressed>(this);
        if (auto* b = screen->resetLevelButton.get())
            b->onClick.remove<&MainScreenFeature::AskToResetLevel>(this);
        if (auto* b = screen->resetConfirmButton.get())
            b->onClick.remove<&MainScreenFeature::ResetLevel>(this);
        if (auto* b = screen->resetCancelButton.get())
            b->onClick.remove<&MainScreenFeature::KeepProgress>(this);
        if (auto* b = screen->soundButton.get())
            b->onClick.remove<&MainScreenFeature::SoundClicked>(this);
        if (auto* b = screen->vibrationButton.get())
            b->onClick.remove<&MainScreenFeature::VibrationClicked>(this);
        if (auto* b = screen->interVideoButton.get())
            b->onClick.remove<&MainScreenFeature::ShowInterVideo>(this);
        if (auto* b = screen->musicToggleButton.get())
            b->onClick.remove<&MainScreenFeature::ToggleMusic>(this);
    }
    // Each handler added in onEnable has its removal in this method; a new subscription needs
    // both, or the event would go on calling a disabled component.
    if (_levelFeature) {
        _levelFeature->LevelInitialized.remove<&MainScreenFeature::SetLevelNumber>(this);
        _levelFeature->LevelStarted.remove<&MainScreenFeature::LevelStarted>(this);
        _levelFeature->AllObjectsThrown.remove<&MainScreenFeature::ShowSecondTutorial>(this);
    }
}

// Runs on LevelInitialized. The hand chosen here is stored on the level, not on this component,
// because the level-complete screen hides it through the same field.
void MainScreenFeature::SetLevelNumber() {
    MainScreenRefs& screen = *mainScreen;
    LevelFeature& level = *_levelFeature;
    screen.levelNumberText->text = "Level " + std::to_string(level.currentLevel);

    using Controls = LevelFeature::controlType;
    using Knife = LevelFeature::knifeType;
    switch (level.currentControls) {
        case Controls::hold:
            screen.controlTypeText->text = "HOLD TO CUT";
            level.currentHand = screen.handHold;
            break;
        case Controls::slide:
            screen.controlTypeText->text = "SLIDE TO CUT";
            switch (level.currentKnifeType) {
                // The hand shows the finger's movement, which runs across the knife's own.
                case Knife::vertical:
                    level.currentHand = screen.handSlideHorizontal;
                    break;
                case Knife::horizontal:
                    level.currentHand = screen.handSlideVertical;
                    break;
                case Knife::diagonale:
                    level.currentHand = screen.handDiagonal;
                    break;
                case Knife::circle:
                    // A circle knife has two forms. The sliding one gets the orbiting hand, and
                    // currentHand is emptied so that the panel helpers have nothing to act on; the
                    // other shares the horizontal hand with the vertical knife.
                    if (level.circleSlide) {
                        level.currentHand = nullptr;
                        circleHand = true;
                        startRoutine(MoveCircle());
                    } else {
                        level.currentHand = screen.handSlideHorizontal;
                    }
                    break;
            }
            break;
        // Swipe levels set neither a text nor a hand, so both stay as they were before this call.
        case Controls::swipe:
            break;
    }

    // The crosses start as laid out; only a stored "off" switches one on here.
    if (level.sounds == 0) setImageActive(screen.soundCrossImage, true);
    if (level.vibrations == 0) setImageActive(screen.vibrationCrossImage, true);
}

// Moves the hand in a circle around the place where it was laid out, one step per frame. The loop
// has no exit of its own, so it also runs on while LevelStarted fades the hand.
fw::Routine MainScreenFeature::MoveCircle() {
    fw::Image& hand = *mainScreen->circleHand;
    hand.sceneObject().setActive(true);
    fw::UiRect& rect = *hand.getComponent<fw::UiRect>();
    // The element's place in canvas units: its offset on the screen is in pixels.
    const glm::vec2 centre = rect.anchoredPosition;
    float angle = 0.0f;
    const fw::Canvas* canvas = rect.canvas();
    const glm::vec2 screen = canvas ? canvas->screenSize() : fw::Canvas::kDefaultScreenPixels;
    // An eighth of the height in whole pixels, so 1920 and 1923 give the same circle.
    const float radiusPixels = static_cast<float>(static_cast<int>(screen.y) / 8);
    for (;;) {
        // One radian per unit of deltaTime, so a full turn takes about 6.28 units whatever the
        // frame rate.
        angle += engine().time().deltaTime;
        // Converted on each pass, so a change of canvas scale takes effect at once. A screen 1920
        // pixels high gives 240 pixels, which at a scale of 2 is a radius of 120 canvas units.
        const float radius = radiusPixels / rect.canvasScale();
        // Measured from the saved centre, since this line overwrites the position itself and
        // adding to that would make the hand drift. Angle 0 lies on the positive y side, as sine
        // drives x and cosine drives y.
        rect.anchoredPosition = centre + radius * glm::vec2(std::sin(angle), std::cos(angle));
        co_await fw::waitEndOfFrame();
    }
}

void MainScreenFeature::LevelStarted() {
    MainScreenRefs& screen = *mainScreen;
    if (circleHand) {
        fw::Image& hand = *screen.circleHand;
        // The completion runs 0.6 later, when the scene may have been replaced, so it holds a
        // reference it can check rather than the image itself.
        fw::Ref<fw::Image> handRef(hand);
        fw::tweens(engine()).fade(hand, 0.0f, 0.6f).onComplete([handRef] {
            if (auto* h = handRef.get()) h->sceneObject().setActive(false);
        });
    } else {
        hidePanel(_levelFeature->currentHand);
    }
    hidePanel(screen.controlTypeTextPanel);
    hidePanel(screen.soundButtonPanel);
    hidePanel(screen.vibrationButtonPanel);
}

// Only the text returns for a sliding circle knife: circleHand stays set after the fade, and the
// orbiting hand is not switched on again.
void MainScreenFeature::ShowSecondTutorial() {
    _levelFeature->allowTutorial = true;
    if (!circleHand) showPanel(_levelFeature->currentHand);
    showPanel(mainScreen->controlTypeTextPanel);
}

// The cross marks "off", so it is shown as the setting goes from 1 to 0 and hidden as it goes
// back. A value other than 0 or 1 is left alone and nothing is stored.
void MainScreenFeature::SoundClicked() {
    LevelFeature& level = *_levelFeature;
    if (level.sounds == 1) {
        setImageActive(mainScreen->soundCrossImage, true);
        level.sounds = 0;
    } else if (level.sounds == 0) {
        setImageActive(mainScreen->soundCrossImage, false);
        level.sounds = 1;
    } else {
        return;
    }
    engine().service<pm::platform::PreferenceStore>()->setInt(PrefsKeys::Sounds, level.sounds);
}

// Follows the same 1 and 0 scheme as SoundClicked; the pulse is skipped when there is no haptics
// service, but the setting still changes.
void MainScreenFeature::VibrationClicked() {
    LevelFeature& level = *_levelFeature;
    if (level.vibrations == 1) {
        setImageActive(mainScreen->vibrationCrossImage, true);
        level.vibrations = 0;
    } else if (level.vibrations == 0) {
        // A pulse as it comes on, so the player feels what they switched on.
        if (auto* haptics = engine().service<pm::platform::Haptics>())
            haptics->play(pm::platform::HapticPattern::mediumImpact);
        setImageActive(mainScreen->vibrationCrossImage, false);
        level.vibrations = 1;
    } else {
        return;
    }
    engine().service<pm::platform::PreferenceStore>()->setInt(PrefsKeys::Vibration,
                                                              level.vibrations);
}

void MainScreenFeature::ToggleMusic() {
    fw::AudioSource* music = _levelFeature->currentMusic.get();
    if (!music) return;
    // Any volume other than 0 counts as on: music at 0.4 goes to 0, and the next press brings it
    // to 1, not back to 0.4. The choice is not written to the store.
    music->setVolume(music->volume() == 0.0f ? 1.0f : 0.0f);
}

void MainScreenFeature::RestartButtonPressed() {
    LevelFeature& level = *_levelFeature;
    level.currentLevel = GAME::Level::nextLevelNumber(level.currentLevel);
    engine().service<pm::platform::PreferenceStore>()->setInt(PrefsKeys::CurrentLevel,
                                                              level.currentLevel);
    // Comes after the write, since the restarted scene takes its level number from the store.
    _gameSceneManagementFeature->RestartScene();
}

// Deletes nothing; it only opens the panel whose buttons lead to ResetLevel or KeepProgress.
void MainScreenFeature::AskToResetLevel() {
    showPanel(mainScreen->resetConfirmPanel);
}

void MainScreenFeature::KeepProgress() {
    hidePanel(mainScreen->resetConfirmPanel);
}

void MainScreenFeature::ResetLevel() {
    // Key by key rather than wipe-and-rewrite, so no moment exists in which the bought
    // currency is out of the store.
    auto& store = *engine().service<pm::platform::PreferenceStore>();
    // Every key but the two named below goes, the sound and vibration settings included. A new key
    // that must survive a reset has to be added to this condition.
    for (const auto& entry : store.entries()) {
        // The player's recent pictures are their own content too, not progress.
        if (entry.key != kDiamondsKey && entry.key != GAME::Picture::PictureKeys::Recent)
            store.deleteKey(entry.key);
    }
    // Restarting last lets the level be built from the store as the deletions left it.
    _gameSceneManagementFeature->RestartScene();
}

// Raises the same event with the same argument as the level-complete sequence, and does nothing
// while the event is absent.
void MainScreenFeature::ShowInterVideo() {
    if (!_levelFeature->ShowInterstitialVideo.absent())
        _levelFeature->ShowInterstitialVideo.raise("ad_on_replay");
}

}  // namespace GAME::MainScreen
