#pragma once
// A screen-aligned rectangle in screen pixels, origin at the bottom-left, y up.
#include <glm/glm.hpp>

namespace pm::framework {

struct ScreenRect {
    glm::vec2 min{0.0f};  // screen pixels, y up
    glm::vec2 max{0.0f};
    bool contains(const glm::vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
};

}  // namespace pm::framework
