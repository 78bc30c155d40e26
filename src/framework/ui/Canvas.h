#pragma once
// The root of a screen layout. It maps the reference resolution onto the window, matching
// width and height halfway (in log space) so a portrait layout fits any portrait window.
#include <glm/glm.hpp>

#include "framework/core/Component.h"

namespace pm::framework {

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    float scaleFor(const glm::vec2& screenPixels) const;
};

}  // namespace pm::framework
