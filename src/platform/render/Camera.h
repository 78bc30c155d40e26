#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Ray.h"

namespace pm::platform {

// A perspective camera in the game's left-handed world: x right, y up, z forward. The camera
// looks along its local +z with local +y up, as in the common game engines, so with the
// identity rotation it looks down world +z.
//
// Screen points are pixels of the viewport with the origin at the bottom-left and y up. A
// screen point's depth is the distance along the camera's forward axis (not along the ray),
// so all points at one depth lie in one plane facing the camera.
class Camera {
  public:
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float verticalFovDegrees = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    glm::vec2 viewportSize{540.0f, 960.0f};

    glm::vec3 forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
    float aspect() const { return viewportSize.x / viewportSize.y; }

    // World to camera space, where the camera sits at the origin looking along +z.
    glm::mat4 view() const;
    // Camera space to OpenGL clip space (depth -1 at the near plane, +1 at the far plane).
    glm::mat4 projection() const;
    glm::mat4 viewProjection() const { return projection() * view(); }

    // x and y in screen pixels, z the depth in front of the camera (negative behind it).
    glm::vec3 worldToScreen(const glm::vec3& world) const;
    // The world point at screen (x, y) and depth z.
    glm::vec3 screenToWorld(const glm::vec3& screen) const;
    // Starts on the near plane and points away from the camera through the screen point.
    Ray screenPointToRay(const glm::vec2& screen) const;

  private:
    // Half extents of the view at depth 1.
    glm::vec2 halfExtentAtUnitDepth() const;
};

}  // namespace pm::platform
