#pragma once
// The scene's light and background: one directional light with ambient, and the clear colour
// or a vertical background gradient.
#include <glm/glm.hpp>

#include "framework/core/Component.h"

namespace pm::framework {

class SceneLighting : public Component {
public:
    glm::vec3 lightDirection{-0.3f, -1.0f, 0.4f};  // the way the light travels
    glm::vec3 lightColor{1.0f};
    glm::vec3 ambient{0.45f};
    glm::vec4 backgroundTop{0.55f, 0.75f, 0.95f, 1.0f};
    glm::vec4 backgroundBottom{0.85f, 0.9f, 1.0f, 1.0f};
    float shadowPlaneY = 0.0f;  // blob shadows lie on this height
};

}  // namespace pm::framework
