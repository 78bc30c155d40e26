/*
 * Keeps one running total of landed pasta for the level and turns it into truck changes, bar
 * movement and sounds. LevelInitialized sizes the bar; after that each PastaInCargo event either
 * finds the current truck full and moves on to the next, or adds the part's share and moves the
 * bar. All counts and flags live in the shared LevelFeature, so its other users see each change at
 * once. The total is not reset between trucks: the limit grows with cargoNum instead.
 */
#include "screens/ProgressBarLogic.h"

#include <cmath>

#include "framework/core/Engine.h"
#include "framework/tween/Tweens.h"
#include "level/LevelFeature.h"
#include "screens/MainScreenFeature.h"

namespace GAME::MainScreen {

namespace fw = pm::framework;
using GAME::Level::LevelFeature;

namespace {

// A part's share is divided by a term of the grid kind; grids without one add nothing.
float shareDivisor(LevelFeature::pastaNumType grid) {
    // Zero doubles as the "adds nothing" mark, which the caller tests before dividing.
    switch (grid) {
        case LevelFeature::pastaNumType::fifteen:
            return 12.5f;
        case LevelFeature::pastaNumType::ten:
            return 5.5f;
        case LevelFeature::pastaNumType::five:
            return 1.2f;
        default:
            return 0.0f;
    }
}

void setActive(const fw::Ref<fw::Image>& image, bool active) {
    image->sceneObject().setActive(active);
}

}  // namespace

void ProgressBarLogic::onCreate() {
    _mainScreenFeature = getComponent<MainScreenFeature>();
    _levelFeature = engine().find<LevelFeature>();
}

void ProgressBarLogic::onEnable() {
    _levelFeature->LevelInitialized.add<&ProgressBarLogic::InitSlider>(this);
    _levelFeature->PastaInCargo.add<&ProgressBarLogic::UpdateProgressBar>(this);
}

void ProgressBarLogic::onDisable() {
    // Without a level hub there is nothing to unsubscribe from.
    if (!_levelFeature) return;
    _levelFeature->LevelInitialized.remove<&ProgressBarLogic::InitSlider>(this);
    _levelFeature->PastaInCargo.remove<&ProgressBarLogic::UpdateProgressBar>(this);
}

void ProgressBarLogic::InitSlider() {
    const LevelFeature& level = *_levelFeature;
    // The maximum covers all trucks, so the running total can be passed to the bar unscaled: a
    // share of 50 and 3 trucks give 150.
    _mainScreenFeature->mainScreen->progressBar->maxValue =
        level.pastasInCargoTargetNum * static_cast<float>(level.levelSettings->targetCargoNum);
}

void ProgressBarLogic::UpdateProgressBar(GAME::Level::PastaPartRefs* currentPart) {
    LevelFeature& level = *_levelFeature;
    const float truckShare = level.pastasInCargoTargetNum;

    // The full check comes before the part is added: the part that finds the truck full
    // is not counted, and any excess of this truck counts towards the next.
    if (level.pastasInCargoNum >= truckShare * static_cast<float>(level.cargoNum)) {
        // Until this flag is cleared, landing parts add nothing to the total. The number is raised
        // before the event, so CargoFull listeners already see the next truck.
        level.changingCar = true;
        level.cargoNum += 1;
        if (!level.CargoFull.absent()) level.CargoFull.raise();
        AnimateProgressBar(level.cargoNum);
        return;
    }

    if (!level.changingCar) {
        // The minimum is written back to the part, not just used here. With scaleMultiplier -2, a
        // size multiplier of 1 and a part of size 1 on the fifteen grid, the share is (2 + 3) /
        // 12.5 = 0.4.
        if (currentPart->size < 3.0f) currentPart->size = 3.0f;
        const float divisor = shareDivisor(level.currentPastaNum);
        if (divisor != 0.0f) {
            level.pastasInCargoNum +=
                (std::abs(level.scaleMultiplier) +
                 level.levelSettings->pastaPartSizeMultiplier * currentPart->size) /
                divisor;
        }
        _mainScreenFeature->mainScreen->progressBar->setValue(level.pastasInCargoNum);
    }

    // Also while the truck is changing, against the raised truck number.
    if (level.pastasInCargoNum >
            truckShare * static_cast<float>(level.cargoNum) - 0.2f * truckShare &&
        !level.engineStarted) {
        // Reached above 80% of the current truck's own share: with a share of 50, truck 2 passes
        // at more than 90. The flag keeps later parts from raising the event again while it stays
        // set.
        level.engineStarted = true;
        if (!level.StartEngine.absent()) level.StartEngine.raise();
    }
}

void ProgressBarLogic::AnimateProgressBar(int step) {
    // Other steps have no marks or sound, so they also skip the shake and the particles.
    if (step < 2 || step > 4) return;
    MainScreenRefs& screen = *_mainScreenFeature->mainScreen;
    switch (step) {
        case 2:
            setActive(screen.d1, false);
            setActive(screen.outline1, true);
            break;
        case 3:
            setActive(screen.d1, true);
            // The mark comes back in the outline's colour; step 4 reads the same colour although
            // outline1 is hidden by then.
            screen.d1->color = screen.outline1->color;
            setActive(screen.d2, false);
            setActive(screen.outline1, false);
            setActive(screen.outline2, true);
            break;
        case 4:
            setActive(screen.d2, true);
            screen.d2->color = screen.outline1->color;
            setActive(screen.outline2, false);
            setActive(screen.outline3, true);
            break;
    }

    fw::tweens(engine()).shakeScale(screen.progressBar->transform(), 1.0f, 0.5f, 6, 90.0f, true);
    if (const auto& particle = _levelFeature->sliderParticlePrefab) {
        // The delayed destroy keeps particle copies from piling up as trucks fill.
        engine().destroy(particle.clone(engine()), 4.0f);
    }

    const fw::Event<>* sound = step == 2   ? &_levelFeature->ProgressBarSound1
                               : step == 3 ? &_levelFeature->ProgressBarSound2
                                           : &_levelFeature->ProgressBarSound3;
    if (!sound->absent()) sound->raise();
}

}  // namespace GAME::MainScreen
