/*
 * Plays levels without a person by moving the game's own pointer, as a finger would. beforeFrame()
 * looks up the current LevelFeature and steps through phases: wait until its level is read, drag
 * the objects to the circle, cut with a sweeping pointer, then press the next-level button and
 * wait for a new LevelFeature. Throwing and retries are counted in frames by stepFrame_, while the
 * sweep follows a clock. The run finishes after the wanted number of levels, or with exit code 1
 * when one takes too long.
 */
#include "app/AutoplayPlayer.h"

#include <cmath>
#include <cstdio>

#include "common/SpriteTapCatcher.h"
#include "framework/camera/CameraRig.h"
#include "framework/core/Engine.h"
#include "framework/data/PrefsKeys.h"
#include "framework/input/InputSystem.h"
#include "framework/ui/UiRect.h"
#include "level/LevelFeature.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "screens/LevelCompleteViewFeature.h"
#include "screens/MainScreenFeature.h"

namespace pm::app {

namespace fw = pm::framework;
using GAME::Level::LevelFeature;

namespace {

// Frames of each move, at the fixed headless step of 60 frames a second.
constexpr int kSettleFrames = 75;  // let the tray slide in
// At 60 frames a second the drag lasts 0.5 s, the hold 0.1 s and the wait before a retry 2 s.
constexpr int kDragFrames = 30;
constexpr int kHoldFrames = 6;
constexpr int kRetryFrames = 120;

const char* knifeName(LevelFeature::knifeType type) {
    switch (type) {
        case LevelFeature::knifeType::circle: return "circle";
        case LevelFeature::knifeType::horizontal: return "horizontal";
        case LevelFeature::knifeType::vertical: return "vertical";
        case LevelFeature::knifeType::diagonale: return "diagonale";
    }
    return "?";
}

// Empty for an element that is null, inactive or without a UiRect; the steps below then do nothing
// and look again on a later frame.
std::optional<fw::ScreenRect> rectOf(fw::Component* element) {
    if (!element || !element->sceneObject().activeInHierarchy()) return std::nullopt;
    auto* rect = element->getComponent<fw::UiRect>();
    if (!rect) return std::nullopt;
    return rect->screenRect();
}

}  // namespace

AutoplayPlayer::AutoplayPlayer(fw::Engine& engine, int levels, std::optional<int> fromLevel)
    : engine_(engine), levelsLeft_(levels) {
    if (fromLevel) {
        if (auto* store = engine.service<pm::platform::PreferenceStore>()) store->setInt(GAME::Global::PrefsKeys::CurrentLevel, *fromLevel);
    }
}

bool AutoplayPlayer::pointerHeld() const { return engine_.service<fw::InputSystem>()->pointer().held(); }

// pointer_ keeps the last position, so a later release can be made on the spot without a jump.
void AutoplayPlayer::press(glm::vec2 p) {
    pointer_ = p;
    engine_.service<fw::InputSystem>()->pointer().press(p.x, p.y);
}

void AutoplayPlayer::moveTo(glm::vec2 p) {
    pointer_ = p;
    engine_.service<fw::InputSystem>()->pointer().moveTo(p.x, p.y);
}

void AutoplayPlayer::release(glm::vec2 p) {
    pointer_ = p;
    engine_.service<fw::InputSystem>()->pointer().release(p.x, p.y);
}

std::optional<glm::vec2> AutoplayPlayer::toScreen(const glm::vec3& world) const {
    auto* camera = fw::MainCamera::main(engine_);
    if (!camera) return std::nullopt;
    const glm::vec3 s = camera->worldToScreenPoint(world);
    // A point level with or behind the camera has no usable place on the screen.
    if (s.z <= 0.0f) return std::nullopt;
    return glm::vec2(s);
}

// Runs once per hub: level_ then matches it, so beforeFrame() does not subscribe again and count
// events twice. The reported times start here, whereas the time limit runs from the first sight of
// the hub.
void AutoplayPlayer::attach(LevelFeature& level) {
    level_.reset(&level);
    level.PastaSliced.add<&AutoplayPlayer::onSliced>(this);
    level.PastaInCargo.add<&AutoplayPlayer::onPartInCargo>(this);
    level.CargoFull.add<&AutoplayPlayer::onCargoFull>(this);
    level.LevelComplete.add<&AutoplayPlayer::onLevelComplete>(this);
    cuts_ = parts_ = trucks_ = 0;
    completed_ = false;
    phase_ = Phase::throwing;
    stepFrame_ = 0;
    cutClock_ = 0.0f;
    levelStartTime_ = engine_.time().time;
    levelStartWall_ = std::chrono::steady_clock::now();
}

void AutoplayPlayer::beforeFrame(float unscaledDt) {
    if (finished_) return;
    auto* level = engine_.find<LevelFeature>();
    if (!level) return;
    if (level != level_.get()) {
        // The last level counts as left only when another hub appears. With one level asked for,
        // finishLevel() brings levelsLeft_ to 0 and the second hub ends the run unplayed.
        if (phase_ == Phase::nextLevel && levelsLeft_ <= 0) {
            finished_ = true;
            return;
        }
        // The time limit counts from the first frame the hub is seen, so a level that never
        // gets going ends the run too.
        if (level != seenLevel_.get()) {
            seenLevel_.reset(level);
            limitStartTime_ = engine_.time().time;
            phase_ = Phase::waitLevel;
        }
        // The hub of a fresh scene reads its level on its first frame.
        if (level->currentLevel != 0) attach(*level);
    }
    // The limit is in simulated time, so at a fixed step the machine's speed does not decide
    // whether a level passes.
    if (engine_.time().time - limitStartTime_ > kLevelTimeLimitSeconds && phase_ != Phase::nextLevel) {
        std::printf("level %d did not complete within %.0f simulated seconds\n", level->currentLevel,
                    kLevelTimeLimitSeconds);
        std::fflush(stdout);
        finished_ = true;
        exitCode_ = 1;
        return;
    }
    ++stepFrame_;
    cutClock_ += unscaledDt;
    switch (phase_) {
        case Phase::waitLevel:
            break;
        case Phase::throwing:
            throwStep();
            break;
        case Phase::cutting:
            cutStep();
            break;
        case Phase::nextLevel:
            // The press did not take (the button was still arriving): press it again.
            if (stepFrame_ > kRetryFrames && nextLevelStep()) stepFrame_ = 0;
            break;
    }
}

void AutoplayPlayer::throwStep() {
    LevelFeature& level = *level_;
    if (level.allThrown) {
        // Let go first, so that cutting begins with a fresh press on the control area.
        if (pointerHeld()) release(pointer_);
        phase_ = Phase::cutting;
        stepFrame_ = 0;
        return;
    }
    if (stepFrame_ < kSettleFrames) return;
    // One try in values of t: press at 0, drag from 1 to 30, hold from 31 to 36, release at 37.
    // The release sets stepFrame_ to 75 - 12 = 63, so the next press comes 12 frames later, 49
    // frames after the previous one.
    const int t = stepFrame_ - kSettleFrames;
    GAME::Level::ThrowObjectRefs* object = nullptr;
    for (auto& ref : level.objectsToThrow) {
        if (ref) {
            object = ref.get();
            break;
        }
    }
    auto circle = level.endCircle ? toScreen(level.endCircle->transform().position()) : std::nullopt;
    if (!object || !circle) return;
    auto start = toScreen(object->transform().position());
    if (!start) return;
    if (t == 0) {
        press(*start);
        return;
    }
    if (t <= kDragFrames) {
        // The start is looked up again each frame and may move with the drag, but at t = 30 the
        // mix is exactly the circle.
        moveTo(glm::mix(*start, *circle, static_cast<float>(t) / kDragFrames));
        return;
    }
    if (t <= kDragFrames + kHoldFrames) {
        moveTo(*circle);
        return;
    }
    release(*circle);
    // Try again a little later if the object was not taken.
    stepFrame_ = kSettleFrames - 2 * kHoldFrames;
}

void AutoplayPlayer::cutStep() {
    LevelFeature& level = *level_;
    if (completed_) {
        if (nextLevelStep()) finishLevel();
        return;
    }
    auto* screen = engine_.find<GAME::MainScreen::MainScreenFeature>();
    auto* refs = screen ? screen->mainScreen.get() : nullptr;
    auto area = rectOf(refs ? refs->controlImage.get() : nullptr);
    if (!area) return;
    const glm::vec2 centre = area->center();
    // The sweep reaches 35% of the area's size to either side of the centre, so it stays inside:
    // on an area 200 wide, at most 70 each way.
    const glm::vec2 half = area->size() * 0.35f;
    if (!pointerHeld()) {
        press(centre);
        return;
    }
    // A slow figure sweeping the whole area covers every knife: the straight knives follow
    // one axis each, the circle knife turns with the horizontal part.
    const float t = cutClock_;
    float fx = std::sin(t * 1.7f);
    float fy = std::sin(t * 1.1f + 0.5f);
    // The circle knife's vertical sweep shrinks to 0.2 * 0.35, or 7% of the height each way.
    if (level.currentKnifeType == LevelFeature::knifeType::circle) fy *= 0.2f;
    moveTo(centre + glm::vec2(fx * half.x, fy * half.y));
}

// A click takes several calls, one a frame: let go of a pointer still held from cutting, press the
// button, then release it. Only the releasing call returns true; pressingNext_ remembers the press
// in between.
bool AutoplayPlayer::nextLevelStep() {
    auto* view = engine_.find<GAME::LevelCompleteView::LevelCompleteViewFeature>();
    auto* refs = view ? view->levelComplete.get() : nullptr;
    if (!refs || !refs->nextLevelButton) return false;
    auto rect = rectOf(refs->nextLevelButton.get());
    if (!rect) return false;
    // Wait until the panel has all but faded in. A button without a panel is pressed at once.
    if (refs->nextLevelButtonPanel && refs->nextLevelButtonPanel->visibility() < 0.99f) return false;
    if (!pressingNext_) {
        if (pointerHeld()) {
            release(pointer_);
            return false;
        }
        press(rect->center());
        pressingNext_ = true;
        return false;
    }
    release(rect->center());
    pressingNext_ = false;
    return true;
}

// Reports the level as soon as the button is released. Setting stepFrame_ to 0 starts the wait
// after which beforeFrame() presses again if no new hub has come.
void AutoplayPlayer::finishLevel() {
    LevelFeature& level = *level_;
    const double simulated = engine_.time().time - levelStartTime_;
    const auto wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - levelStartWall_)
            .count();
    std::printf("level %d knife %s theme %d cuts %d parts %d trucks %d simulated %.1fs wall %lldms\n",
                level.currentLevel, knifeName(level.currentKnifeType), level.colorIndex, cuts_, parts_, trucks_,
                simulated, static_cast<long long>(wallMs));
    std::fflush(stdout);
    --levelsLeft_;
    phase_ = Phase::nextLevel;
    stepFrame_ = 0;
}

}  // namespace pm::app
