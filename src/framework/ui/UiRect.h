#pragma once
// Layout of a screen element in canvas units (the canvas has a reference resolution of
// 1080 x 1920 and is scaled to the window). Anchors are fractions of the parent's rectangle;
// the pivot is a fraction of the element's own; the scene object's local scale scales the
// element and its children about its pivot (animated panels use it), and its local z
// rotation turns them about it. The object's local position plays no part: move an element
// with anchoredPosition.
#include <glm/glm.hpp>

#include "framework/core/Component.h"
#include "framework/ui/ScreenRect.h"
#include "framework/ui/UiFrame.h"

namespace pm::framework {

class Canvas;

class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};  // canvas units from the anchor to the pivot
    glm::vec2 sizeDelta{100.0f};       // canvas units added to the anchors' span

    // The element's rectangle on the screen now, through its parents and the canvas scale.
    ScreenRect screenRect() const;
    // Canvas units to screen pixels for the current window (1 outside any canvas).
    float canvasScale() const;
    // The canvas this element belongs to: the nearest one on it or above it.
    Canvas* canvas() const;
    // The full placement, with rotation, as the UI system lays it out.
    UiFrame frame() const;
};

}  // namespace pm::framework
