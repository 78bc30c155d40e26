#pragma once
// The root of a screen layout. It maps the reference resolution onto the window, either
// matching width and height by a blend (in log space), or expanding: the largest scale at
// which the whole reference area still fits, so nothing laid out inside it ever leaves the
// window, whatever its shape; the spare room goes to the longer side.
#include <glm/glm.hpp>

#include "framework/core/Component.h"

namespace pm::framework {

class Canvas : public Component {
  public:
    static constexpr glm::vec2 kDefaultScreenPixels{540.0f, 960.0f};

    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortOrder = 0;                // higher canvases are drawn over lower ones

    // Canvas units to screen pixels for a window of that size.
    float scaleFor(const glm::vec2& screenPixels) const;
    // The same for the window now.
    float scale() const { return scaleFor(screenSize()); }
    // The UiSystem's screen when the engine provides one, else the default window size.
    glm::vec2 screenSize() const;
};

}  // namespace pm::framework
