/*
 * Turns the camera's placement and lens settings into matrices, and converts points between world
 * and screen without going through those matrices. worldToScreen and screenToWorld undo each other
 * and share halfExtentAtUnitDepth, so a change to one needs the matching change in the other.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace pm::platform {

glm::mat4 Camera::view() const {
    // The inverse of the camera's placement: undo the translation, then the rotation.
    glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(rotation));
    return glm::translate(inverseRotation, -position);
}

glm::mat4 Camera::projection() const {
    return glm::perspectiveLH_NO(glm::radians(verticalFovDegrees), aspect(), nearPlane, farPlane);
}

glm::vec2 Camera::halfExtentAtUnitDepth() const {
    float halfHeight = std::tan(glm::radians(verticalFovDegrees) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

glm::vec3 Camera::worldToScreen(const glm::vec3& world) const {
    glm::vec3 local = glm::conjugate(rotation) * (world - position);
    glm::vec2 half = halfExtentAtUnitDepth();
    // The view's half extent grows in step with depth. At 60 degrees the half height is about
    // 0.577 per unit, so a point 5.77 up at depth 10 gives 1, the top edge.
    glm::vec2 ndc{local.x / (local.z * half.x), local.y / (local.z * half.y)};
    glm::vec2 screen = (ndc * 0.5f + 0.5f) * viewportSize;
    return {screen.x, screen.y, local.z};
}

glm::vec3 Camera::screenToWorld(const glm::vec3& screen) const {
    glm::vec2 ndc = glm::vec2(screen.x, screen.y) / viewportSize * 2.0f - 1.0f;
    glm::vec2 half = halfExtentAtUnitDepth();
    glm::vec3 local{ndc.x * half.x * screen.z, ndc.y * half.y * screen.z, screen.z};
    return position + rotation * local;
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    // nearPlane must not be zero: the direction is the difference from the camera's position,
    // which would then have no length.
    glm::vec3 onNear = screenToWorld({screen.x, screen.y, nearPlane});
    return {onNear, glm::normalize(onNear - position)};
}

}  // namespace pm::platform
