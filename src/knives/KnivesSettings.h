#pragma once
// Tuning values of the knives, authored in assets/settings/knives.json and read only.
// Positions are world coordinates, rotations Euler angles in degrees, speeds per scaled second.
//
// The movers rely on the travel's orientation: the horizontal knife runs down from its spawn
// height to the end height, the vertical and diagonal knives run right from their spawn x to
// the end x. Of each end position only that one coordinate is read.
#include <glm/glm.hpp>

namespace GAME::Knives {

struct KnivesSettings {
    float circleKnifeRotationSpeed = 0.0f;      // degrees per second, hold and swipe controls
    float linearKnifeSpeed = 0.0f;              // world units per second, hold and swipe controls
    float slideControlsSpeedMultiplier = 0.0f;  // slide gain of the straight knives
    float circleKnifeSlideSpeedMultiplier = 0.0f;  // slide gain of the circle knife
    glm::vec3 horizontalKnifePosition{0.0f};       // its y is the top of the travel
    glm::vec3 horizontalKnifeRotation{0.0f};
    glm::vec3 horizontalKnifeEndPosition{0.0f};  // its y is the bottom of the travel
    glm::vec3 verticalKnifePosition{0.0f};       // its x is the left end
    glm::vec3 verticalKnifeRotation{0.0f};
    glm::vec3 verticalKnifeEndPosition{0.0f};  // its x is the right end
    glm::vec3 diagonalKnifePosition{0.0f};     // its x is the left end
    glm::vec3 diagonalKnifeRotation{0.0f};
    glm::vec3 diagonalKnifeEndPosition{0.0f};  // its x is the right end
};

}  // namespace GAME::Knives
