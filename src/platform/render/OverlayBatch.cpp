/*
 * Turns quads into instance data and splits it into runs, each a contiguous range with one
 * texture.
 */
#include "platform/render/OverlayBatch.h"

#include <glm/trigonometric.hpp>

namespace pm::platform {

void OverlayBatch::clear() {
    instances_.clear();
    runs_.clear();
}

void OverlayBatch::add(const OverlayQuad& quad) {
    if (quad.size.x <= 0.0f || quad.size.y <= 0.0f || quad.colour.a <= 0.0f) return;
    // Only the last run can grow: textures A, B, A give three runs, which keeps the drawing order.
    if (runs_.empty() || runs_.back().texture != quad.texture)
        runs_.push_back({quad.texture, static_cast<std::uint32_t>(instances_.size()), 0});
    ++runs_.back().count;
    instances_.push_back({{quad.position, quad.size},
                          quad.uvRect,
                          quad.colour,
                          {glm::radians(quad.rotationDegrees), quad.pivot, quad.cornerRadius}});
}

}  // namespace pm::platform
