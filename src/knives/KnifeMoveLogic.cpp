#include "knives/KnifeMoveLogic.h"

#include <glm/glm.hpp>

#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "knives/KnivesFeature.h"
#include "level/LevelFeature.h"
#include "screens/MainScreenFeature.h"

namespace GAME::Knives {

namespace fw = pm::framework;
using GAME::Level::LevelFeature;

// The line a straight knife travels. Along it, u = sign × (the watched coordinate) grows from
// the start end (where the knife is spawned) towards the far end, so one set of bound tests
// serves the knife that runs down as well as the two that run right.
struct KnifeMoveLogic::Track {
    glm::vec3 axis;  // travel direction 1, from the start end towards the far end
    int coordinate;  // the watched coordinate: 0 is x, 1 is y; slide steps read that delta
    float sign;      // +1 when the watched coordinate grows towards the far end
    float start;     // the watched coordinate at the start end
    float end;       // and at the far end
    int KnifeMoveLogic::*swipeField;  // dirX or dirY

    float along(const glm::vec3& p) const { return sign * p[coordinate]; }
    // Hold and swipe controls turn or stop a knife 1 unit beyond its start end, and right at
    // its far end.
    bool pastStart(const glm::vec3& p) const { return along(p) < sign * start - 1.0f; }
    bool pastFar(const glm::vec3& p) const { return along(p) > sign * end; }
};

void KnifeMoveLogic::onCreate() {
    _knivesFeature = getComponent<KnivesFeature>();
    _levelFeature = engine().find<LevelFeature>();
    _mainScreenFeature = engine().find<GAME::MainScreen::MainScreenFeature>();
}

void KnifeMoveLogic::onEnable() {
    _knivesFeature->HorizontalKnifeSpawned.add<&KnifeMoveLogic::StartHorizontalKnifeMoveLogic>(
        this);
    _knivesFeature->VerticalKnifeSpawned.add<&KnifeMoveLogic::StartVerticalKnifeMoveLogic>(this);
    _knivesFeature->DiagonalKnifeSpawned.add<&KnifeMoveLogic::StartDiagonalKnifeMoveLogic>(this);
    _knivesFeature->Swiped.add<&KnifeMoveLogic::Swiped>(this);
    _levelFeature->StartedSlice.add<&KnifeMoveLogic::SlicingStarted>(this);
    _levelFeature->PastaSliced.add<&KnifeMoveLogic::SlicingEnded>(this);
}

void KnifeMoveLogic::onDisable() {
    _knivesFeature->HorizontalKnifeSpawned.remove<&KnifeMoveLogic::StartHorizontalKnifeMoveLogic>(
        this);
    _knivesFeature->VerticalKnifeSpawned.remove<&KnifeMoveLogic::StartVerticalKnifeMoveLogic>(this);
    _knivesFeature->DiagonalKnifeSpawned.remove<&KnifeMoveLogic::StartDiagonalKnifeMoveLogic>(this);
    _knivesFeature->Swiped.remove<&KnifeMoveLogic::Swiped>(this);
    _levelFeature->StartedSlice.remove<&KnifeMoveLogic::SlicingStarted>(this);
    _levelFeature->PastaSliced.remove<&KnifeMoveLogic::SlicingEnded>(this);
}

KnifeMoveLogic::Track KnifeMoveLogic::HorizontalTrack() const {
    const KnivesSettings& s = *_knivesFeature->knivesSettings;
    return {
        {0.0f, -1.0f, 0.0f},  1, -1.0f, s.horizontalKnifePosition.y, s.horizontalKnifeEndPosition.y,
        &KnifeMoveLogic::dirY};
}

KnifeMoveLogic::Track KnifeMoveLogic::VerticalTrack() const {
    const KnivesSettings& s = *_knivesFeature->knivesSettings;
    return {{1.0f, 0.0f, 0.0f},   0, 1.0f, s.verticalKnifePosition.x, s.verticalKnifeEndPosition.x,
            &KnifeMoveLogic::dirX};
}

KnifeMoveLogic::Track KnifeMoveLogic::DiagonalTrack() const {
    const KnivesSettings& s = *_knivesFeature->knivesSettings;
    // Not normalised: the knife goes down as far as it goes right.
    return {{1.0f, -1.0f, 0.0f},  0, 1.0f, s.diagonalKnifePosition.x, s.diagonalKnifeEndPosition.x,
            &KnifeMoveLogic::dirX};
}

KnifeMoveLogic::Track KnifeMoveLogic::TrackOfLevelKnife() const {
    switch (_levelFeature->currentKnifeType) {
        case LevelFeature::knifeType::horizontal:
            return HorizontalTrack();
        case LevelFeature::knifeType::vertical:
            return VerticalTrack();
        default:
            return DiagonalTrack();
    }
}

void KnifeMoveLogic::StartHorizontalKnifeMoveLogic(KnifeRefs* spawned) {
    knife = spawned;
    spawned->startRoutine(HorizontalKnifeMoveCycle(spawned));
}

void KnifeMoveLogic::StartVerticalKnifeMoveLogic(KnifeRefs* spawned) {
    knife = spawned;
    spawned->startRoutine(VerticalKnifeMoveCycle(spawned));
}

void KnifeMoveLogic::StartDiagonalKnifeMoveLogic(KnifeRefs* spawned) {
    knife = spawned;
    spawned->startRoutine(DiagonalKnifeMoveCycle(spawned));
}

fw::Routine KnifeMoveLogic::HorizontalKnifeMoveCycle(KnifeRefs* moved) {
    return MoveCycle(moved, HorizontalTrack());
}

fw::Routine KnifeMoveLogic::VerticalKnifeMoveCycle(KnifeRefs* moved) {
    return MoveCycle(moved, VerticalTrack());
}

fw::Routine KnifeMoveLogic::DiagonalKnifeMoveCycle(KnifeRefs* moved) {
    return MoveCycle(moved, DiagonalTrack());
}

// Owned by the moved knife, so `moved` lives as long as the routine runs. Each routine moves
// its own knife, even once a later spawn has taken the `knife` field.
fw::Routine KnifeMoveLogic::MoveCycle(KnifeRefs* moved, Track track) {
    switch (_levelFeature->currentControls) {
        case LevelFeature::controlType::hold: {
            int d = 1;
            while (true) {
                HoldStep(*moved, track, d);
                co_await fw::waitEndOfFrame();
            }
        }
        case LevelFeature::controlType::swipe:
            this->*track.swipeField = 0;
            while (true) {
                SwipeStep(*moved, track);
                co_await fw::waitEndOfFrame();
            }
        case LevelFeature::controlType::slide:
            // Slide controls move the knife from Swiped alone.
            co_return;
    }
}

void KnifeMoveLogic::HoldStep(KnifeRefs& moved, const Track& track, int& d) const {
    if (!Pressed() || !_levelFeature->allowControl) return;
    const float dt = engine().time().deltaTime;
    const float speed = _knivesFeature->knivesSettings->linearKnifeSpeed;
    const float factor = _knivesFeature->slicingSpeedMultiplier;
    fw::Transform& t = moved.transform();
    const glm::vec3 p = t.position() + track.axis * (dt * static_cast<float>(d) * speed * factor);
    t.setPosition(p);
    if (track.pastStart(p) && d == -1) {
        d = 1;
    } else if (track.pastFar(p) && d == 1) {
        d = -1;
    }
}

void KnifeMoveLogic::SwipeStep(KnifeRefs& moved, const Track& track) {
    if (!_levelFeature->allowControl) return;
    int& w = this->*track.swipeField;
    fw::Transform& t = moved.transform();
    const glm::vec3 p = t.position();
    if ((track.pastStart(p) && w == -1) || (track.pastFar(p) && w == 1)) w = 0;
    // A swipe sets a direction at full speed: cutting does not slow it.
    const float dt = engine().time().deltaTime;
    const float speed = _knivesFeature->knivesSettings->linearKnifeSpeed;
    t.setPosition(p + track.axis * (dt * static_cast<float>(w) * speed));
}

bool KnifeMoveLogic::Pressed() const {
    const auto* input = engine().service<fw::InputSystem>();
    if (!input) return false;
    // Anywhere on the screen, not only on the control image.
    return input->pointer().held() || input->pointer().touchCount() > 0;
}

void KnifeMoveLogic::Swiped(std::string direction, float deltaX, float deltaY) {
    if (_levelFeature->currentKnifeType == LevelFeature::knifeType::circle) return;

    if (direction == "left") {
        dirX = -1;
    } else if (direction == "right") {
        dirX = 1;
    } else if (direction == "up") {
        dirY = 1;
    } else if (direction == "down") {
        dirY = -1;
    }

    if (_levelFeature->currentControls != LevelFeature::controlType::slide ||
        !_levelFeature->allowControl || !knife) {
        return;
    }

    // The step grows with the frame time of the drag step, and the bound is tested before an
    // unclipped step, so one step may carry the knife past an end; from there only steps back
    // are taken.
    const Track track = TrackOfLevelKnife();
    const float k = _knivesFeature->knivesSettings->slideControlsSpeedMultiplier *
                    _knivesFeature->slicingSpeedMultiplier * engine().time().deltaTime * 20.0f;
    // The horizontal knife follows the vertical delta, the other two the horizontal one,
    // whatever the direction word was.
    const float v = track.sign * (track.coordinate == 0 ? deltaX : deltaY);
    fw::Transform& t = knife->transform();
    const glm::vec3 p = t.position();
    const float u = track.along(p);
    if ((v < 0.0f && u >= track.sign * track.start) || (v > 0.0f && u <= track.sign * track.end)) {
        t.setPosition(p + track.axis * (v * k));
    }
}

void KnifeMoveLogic::SlicingStarted() {
    _knivesFeature->slicingSpeedMultiplier = 0.8f;
    if (_levelFeature->currentControls == LevelFeature::controlType::slide) {
        _knivesFeature->slicingSpeedMultiplier = 0.2f;
    }
}

void KnifeMoveLogic::SlicingEnded(GAME::Level::PastaRefs*) {
    _knivesFeature->slicingSpeedMultiplier = 1.0f;
}

}  // namespace GAME::Knives
