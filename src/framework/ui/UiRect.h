#pragma once
// Layout of a screen element in canvas units (the canvas has a reference resolution of
// 1080 x 1920 and is scaled to the window). Anchors are fractions of the parent's rectangle;
// the pivot is a fraction of the element's own; the scene object's local scale scales the
// element about its pivot (animated panels use it).
#include <glm/glm.hpp>

#include "framework/core/Component.h"

namespace pm::framework {

struct ScreenRect {
    glm::vec2 min{0.0f};  // screen pixels, y up
    glm::vec2 max{0.0f};
    bool contains(const glm::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
};

class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};  // canvas units from the anchor to the pivot
    glm::vec2 sizeDelta{100.0f};       // canvas units added to the anchors' span

    // The element's rectangle on the screen now, through its parents and the canvas scale.
    ScreenRect screenRect() const;
    // Canvas units to screen pixels for the current window.
    float canvasScale() const;
};

}  // namespace pm::framework
