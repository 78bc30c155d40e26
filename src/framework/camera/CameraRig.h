#pragma once
// The main camera and the virtual cameras it follows. The main camera shows the live virtual
// camera with the highest priority and blends over a short eased move when that changes.
#include "framework/core/Component.h"
#include "framework/physics/PhysicsSystem.h"

#include <glm/glm.hpp>

namespace pm::framework {

class MainCamera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    float blendSeconds = 1.0f;  // scaled seconds of a change of virtual camera

    // The first active main camera of the scene, or null.
    static MainCamera* main(Engine& engine);

    // Screen pixels with y up; depth is the distance along the camera's forward axis.
    glm::vec3 screenToWorldPoint(const glm::vec3& screenAndDepth) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    Ray screenPointToRay(const glm::vec2& screen) const;
    glm::vec2 screenSize() const;

    void everyFrame() override;  // follows and blends the virtual cameras

private:
    struct Blend {
        glm::vec3 fromPosition{0.0f};
        glm::quat fromRotation{1, 0, 0, 0};
        float fromFov = 60.0f;
        float elapsed = 0.0f;
        bool active = false;
    } blend_;
    const Component* following_ = nullptr;
};

class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 60.0f;
};

}  // namespace pm::framework
