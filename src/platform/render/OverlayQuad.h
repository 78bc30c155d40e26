#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderIds.h"

namespace pm::platform {

// A screen-space rectangle drawn over the 3D scene, in submission order, blended.
// Positions are drawable pixels from the bottom-left with y up.
struct OverlayQuad {
    glm::vec2 position{0.0f};  // bottom-left corner before rotation
    glm::vec2 size{0.0f};
    glm::vec4 colour{1.0f};
    TextureId texture;                         // multiplies the colour
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 at the bottom-left; u1, v1 at the top-right
    float rotationDegrees = 0.0f;              // anticlockwise on screen
    glm::vec2 pivot{0.5f};                     // rotation centre, as a fraction of the size
    // Rounds the corners, in pixels; half the smaller side gives a circle or a pill.
    float cornerRadius = 0.0f;
};

}  // namespace pm::platform
