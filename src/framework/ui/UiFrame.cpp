/*
 * Computes where a UI element lands on the screen by composing 2D affine matrices from the canvas
 * downwards. screen() gives the root frame, and child() derives each nested frame from its
 * parent's matrix and rectangle. The other methods read a finished frame back as a hit test, a
 * bounding box, or an unrotated corner, size and angle for drawing. A frame built from a UiRect
 * has its pivot at the local origin, and much of the arithmetic here relies on that.
 */
#include "framework/ui/UiFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/core/SceneObject.h"
#include "framework/ui/AnimatedPanel.h"
#include "framework/ui/UiRect.h"

namespace pm::framework {

namespace {

glm::mat3 translation(const glm::vec2& t) {
    glm::mat3 m{1.0f};
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// An element's own turn about the screen's normal, as its cosine and sine. Most elements are not
// turned at all, and for them the angle is exactly zero: no need to work it out each frame.
glm::vec2 turnOf(const Transform& t) {
    static constexpr glm::quat kUnturned{1.0f, 0.0f, 0.0f, 0.0f};
    const glm::quat& q = t.localRotation();
    // The comparison is bytewise, so a quaternion that is merely close to unturned takes the
    // slower path below, which still gives the right angle.
    if (std::memcmp(&q, &kUnturned, sizeof q) == 0) return {1.0f, 0.0f};
    const float radians = glm::radians(t.localEulerAngles().z);
    return {std::cos(radians), std::sin(radians)};
}

glm::mat3 rotationScale(const glm::vec2& turn, const glm::vec2& s) {
    const float c = turn.x;
    const float n = turn.y;
    glm::mat3 m{1.0f};
    // The columns are the element's x and y axes after scaling and then turning. A quarter turn (c
    // = 0, n = 1) with scale (2, 3) gives the axes (0, 2) and (-3, 0).
    m[0] = glm::vec3(c * s.x, n * s.x, 0.0f);
    m[1] = glm::vec3(-n * s.y, c * s.y, 0.0f);
    return m;
}

}  // namespace

UiFrame UiFrame::screen(const glm::vec2& screenPixels) {
    UiFrame frame;
    frame.localMax = screenPixels;
    return frame;
}

UiFrame UiFrame::child(const SceneObject& object, float canvasScale) const {
    const UiRect* rect = object.getComponent<UiRect>();
    // The parent's frame is passed on whole, so the object's own scale and rotation have no effect
    // without a UiRect.
    if (!rect) return *this;

    const glm::vec2 parentSize = localMax - localMin;
    const glm::vec2 anchorLow = localMin + rect->anchorMin * parentSize;
    const glm::vec2 anchorHigh = localMin + rect->anchorMax * parentSize;
    const glm::vec2 span = anchorHigh - anchorLow;
    // For a parent 1000 wide with anchors 0.25 and 0.75, the span is 500; a sizeDelta of -20 at
    // canvas scale 0.5 then gives a width of 490.
    const glm::vec2 size = span + rect->sizeDelta * canvasScale;
    const glm::vec2 pivotAt = anchorLow + span * rect->pivot + rect->anchoredPosition * canvasScale;

    const Transform& t = object.transform();
    glm::vec2 scale{t.localScale()};
    if (const AnimatedPanel* panel = object.getComponent<AnimatedPanel>())
        scale *= panel->scaleFactor();
    UiFrame frame;
    // Read right to left: a point is scaled, turned about the pivot, moved to the pivot's place in
    // the parent, then mapped by the parent. Another order would make the element swing or scale
    // about the wrong point.
    frame.toScreen = toScreen * translation(pivotAt) * rotationScale(turnOf(t), scale);
    // A width of 200 with pivot 0.25 runs from -50 to 150.
    frame.localMin = -size * rect->pivot;
    frame.localMax = size * (glm::vec2(1.0f) - rect->pivot);
    return frame;
}

glm::vec2 UiFrame::toScreenPoint(const glm::vec2& local) const {
    return glm::vec2(toScreen * glm::vec3(local, 1.0f));
}

bool UiFrame::contains(const glm::vec2& screenPoint) const {
    // A collapsed axis (scale 0) has no inverse and covers nothing.
    const float det = toScreen[0][0] * toScreen[1][1] - toScreen[1][0] * toScreen[0][1];
    if (std::abs(det) < 1e-12f) return false;
    // Bringing the point into local space keeps the test exact for turned elements, which bounds()
    // would overstate.
    const glm::vec2 local = glm::vec2(glm::inverse(toScreen) * glm::vec3(screenPoint, 1.0f));
    return local.x >= localMin.x && local.x <= localMax.x && local.y >= localMin.y &&
           local.y <= localMax.y;
}

ScreenRect UiFrame::bounds() const {
    const glm::vec2 corners[4] = {toScreenPoint(localMin), toScreenPoint({localMax.x, localMin.y}),
                                  toScreenPoint(localMax), toScreenPoint({localMin.x, localMax.y})};
    ScreenRect box{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        box.min = glm::min(box.min, c);
        box.max = glm::max(box.max, c);
    }
    return box;
}

glm::vec2 UiFrame::pivotFraction() const {
    const glm::vec2 size = localMax - localMin;
    // Undoes localMin = -size * pivot from child(). A zero size carries no pivot, so the centre
    // stands in and nothing is divided by zero.
    return {size.x != 0.0f ? -localMin.x / size.x : 0.5f,
            size.y != 0.0f ? -localMin.y / size.y : 0.5f};
}

glm::vec2 UiFrame::drawnSize() const {
    const glm::vec2 axisScale{glm::length(glm::vec2(toScreen[0])),
                              glm::length(glm::vec2(toScreen[1]))};
    return (localMax - localMin) * axisScale;
}

glm::vec2 UiFrame::drawnCorner() const {
    // The local origin is the pivot, which the turn leaves in place, so stepping back by the
    // pivot's share of the size gives the corner before rotation.
    return toScreenPoint({0.0f, 0.0f}) - drawnSize() * pivotFraction();
}

float UiFrame::rotationDegrees() const {
    return glm::degrees(std::atan2(toScreen[0][1], toScreen[0][0]));
}

float UiFrame::verticalScale() const {
    return glm::length(glm::vec2(toScreen[1]));
}

}  // namespace pm::framework
