/*
 * Moves the hint's hand by working out its place afresh each frame. everyFrame gets the object's
 * screen rectangle and the circle's screen point from targets, advances a looping clock, lets
 * handAt turn these into a pixel position and stores that in canvas units. Only the clock and the
 * LevelFeature pointer carry over between frames.
 */
#include "mixer/ThrowHintsHand.h"

#include <algorithm>
#include <cmath>

#include "framework/camera/MainCamera.h"
#include "framework/core/Engine.h"
#include "framework/physics/Collider.h"
#include "framework/ui/UiRect.h"
#include "level/LevelFeature.h"

namespace GAME::Level {

namespace fw = pm::framework;

namespace {

// Returns the screen rectangle around the box's eight projected corners. It starts inside out, so
// the first corner sets both ends. Bits 0, 1 and 2 of the counter pick the signs of x, y and z:
// corner 5 is (+, -, +).
fw::ScreenRect projected(const fw::MainCamera& camera, const fw::Bounds& bounds) {
    fw::ScreenRect rect{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        const glm::vec2 at(camera.worldToScreenPoint(bounds.center + sign * bounds.extents));
        rect.min = glm::min(rect.min, at);
        rect.max = glm::max(rect.max, at);
    }
    return rect;
}

}  // namespace

bool ThrowHintsHand::targets(fw::ScreenRect& object, glm::vec2& circle) {
    if (!level_) level_ = engine().find<LevelFeature>();
    const fw::MainCamera* camera = fw::MainCamera::main(engine());
    if (!level_ || !camera || !level_->endCircle) return false;
    // The first live entry with a collider is the one the hand points out; the outputs are written
    // only when the result is true.
    for (const auto& ref : level_->objectsToThrow) {
        const ThrowObjectRefs* thrown = ref.get();
        if (!thrown) continue;
        const auto* collider = thrown->getComponent<fw::Collider>();
        if (!collider) continue;
        object = projected(*camera, collider->bounds());
        circle = glm::vec2(camera->worldToScreenPoint(level_->endCircle->transform().position()));
        return true;
    }
    return false;
}

glm::vec2 ThrowHintsHand::handAt(float t, const fw::ScreenRect& object, const glm::vec2& circle,
                                 const glm::vec2& screen, float scale) const {
    const glm::vec2 lo = handMin * scale, hi = handMax * scale;
    const float room = margin * scale;
    // Beside the object, on the side with space for the whole hand.
    const bool right = object.max.x + room + (hi.x - lo.x) <= screen.x;
    // The hand's near edge, not its centre, keeps the margin: at scale 1, an object ending at x =
    // 500 puts the centre at 500 + 30 + 65 = 595.
    const glm::vec2 start(right ? object.max.x + room - lo.x : object.min.x - room - hi.x,
                          object.center().y);
    // The finger tip ends on the circle.
    const glm::vec2 end = circle - glm::vec2(0.0f, hi.y);
    // The hand rises beside the object until its lowest point clears the object's top, and
    // only then turns towards the circle.
    const glm::vec2 clear(start.x, std::max(start.y, object.max.y + room - lo.y));
    // Progress is measured along both legs together, so the speed does not jump at the turn: with
    // legs of 100 and 300, t = 0.5 gives 200, a third of the way along the second leg.
    const float first = glm::length(clear - start), second = glm::length(end - clear);
    const float along = std::clamp(t, 0.0f, 1.0f) * (first + second);
    glm::vec2 at = end;
    if (along <= first)
        at = glm::mix(start, clear, first > 0.0f ? along / first : 1.0f);
    else if (second > 0.0f)
        at = glm::mix(clear, end, (along - first) / second);
    // Keeps the whole hand visible, not just its centre: at scale 1 on a screen 1080 wide, x stays
    // between 65 and 1015.
    return glm::clamp(at, -lo, screen - hi);
}

void ThrowHintsHand::everyFrame() {
    fw::ScreenRect object;
    glm::vec2 circle;
    auto* rect = getComponent<fw::UiRect>();
    if (!rect || !targets(object, circle)) return;
    const fw::UiRect* parent =
        sceneObject().parent() ? sceneObject().parent()->getComponent<fw::UiRect>() : nullptr;
    if (!parent) return;
    // With the default times the clock wraps at 2.6 seconds. From 2.0 on, the fraction passed to
    // handAt is 1 or more and is clamped there, which makes the pause on the circle.
    clock_ = std::fmod(clock_ + engine().time().deltaTime, slideSeconds + holdSeconds);
    const float scale = rect->canvasScale();
    const fw::ScreenRect area = parent->screenRect();
    const glm::vec2 at = handAt(clock_ / slideSeconds, object, circle, area.size(), scale);
    // The panel's place is its pivot's offset from its anchor point, in canvas units.
    const glm::vec2 anchor = glm::mix(area.min, area.max, rect->anchorMin);
    rect->anchoredPosition = (at - anchor) / scale;
}

}  // namespace GAME::Level
