#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Camera.h"

namespace pm::platform {

// Soft round shadows under items that cast one, on a horizontal ground plane. They fade out
// as the item rises above the ground.
struct BlobShadows {
    bool enabled = true;
    float groundY = 0.0f;
    float opacity = 0.35f;
    float fadeHeight = 10.0f;
    glm::vec3 colour{0.0f};
};

// How one frame is lit and seen.
struct FrameSetup {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    // The way the light travels, from the light into the scene.
    glm::vec3 lightDirection{0.3f, -1.0f, 0.5f};
    glm::vec3 lightColour{0.75f};
    glm::vec3 ambient{0.4f};
    // A faint light on surfaces seen edge-on, so silhouettes read against the background;
    // 0 turns it off.
    float rimStrength = 0.15f;
    // Vertical gradient behind everything; equal colours give a plain clear.
    glm::vec4 backgroundBottom{0.55f, 0.75f, 0.95f, 1.0f};
    glm::vec4 backgroundTop{0.55f, 0.75f, 0.95f, 1.0f};
    BlobShadows shadows;

    void setCamera(const Camera& camera) {
        view = camera.view();
        projection = camera.projection();
    }
};

}  // namespace pm::platform
