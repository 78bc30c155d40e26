#pragma once
// Where a screen element sits: a 2D affine map from the element's own space (pixels about
// its pivot, before its scale and rotation) to screen pixels, and its rectangle in that
// space. Children are laid out inside their parent's rectangle and inherit its scale and
// rotation, so an animated panel scales everything on it about its pivot.
#include <glm/glm.hpp>

#include "framework/ui/ScreenRect.h"

namespace pm::framework {

class SceneObject;

struct UiFrame {
    glm::mat3 toScreen{1.0f};
    glm::vec2 localMin{0.0f};
    glm::vec2 localMax{0.0f};

    // A canvas' frame: the whole screen, origin at the bottom-left.
    static UiFrame screen(const glm::vec2& screenPixels);
    // The frame of object inside this one. An object without a UiRect fills its parent.
    UiFrame child(const SceneObject& object, float canvasScale) const;

    glm::vec2 toScreenPoint(const glm::vec2& local) const;
    bool contains(const glm::vec2& screenPoint) const;
    // The screen-aligned box around the element (exact when it is not rotated).
    ScreenRect bounds() const;

    // The rectangle as drawn: unrotated corner, size and the turn about the pivot.
    glm::vec2 pivotFraction() const;
    glm::vec2 drawnSize() const;
    glm::vec2 drawnCorner() const;
    float rotationDegrees() const;
    // How much the element's parents and own scale enlarge it vertically (for text sizes).
    float verticalScale() const;
};

}  // namespace pm::framework
