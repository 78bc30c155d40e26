#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace pm::platform {

// How a burst of particles looks and moves. Each particle's values are drawn uniformly
// from the ranges.
struct ParticleSettings {
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float coneDegrees = 35.0f;  // half angle round the direction
    float speedMin = 4.0f, speedMax = 8.0f;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float drag = 0.0f;  // fraction of velocity lost per second
    float lifetimeMin = 1.0f, lifetimeMax = 2.0f;
    float sizeStart = 0.3f, sizeEnd = 0.1f;
    // The particle's shape is the mesh scaled by size times this; flat for confetti.
    glm::vec3 shape{1.0f};
    // A particle's colour is one picked from the palette (white when empty) times the
    // colour over life, which runs from colourStart to colourEnd.
    std::vector<glm::vec4> palette;
    glm::vec4 colourStart{1.0f};
    glm::vec4 colourEnd{1.0f, 1.0f, 1.0f, 0.0f};
    // Tumbling about a random axis, degrees per second; confetti spins.
    float spinMin = 0.0f, spinMax = 0.0f;
};

}  // namespace pm::platform
