#pragma once
// The camera the scene is seen through. After every component's every-frame call it takes
// the pose and field of view of the live virtual camera with the highest priority (among
// equal priorities the first in scene order), and when that choice changes it blends from
// where it is to the new view over blendSeconds with an ease in and out. The first choice
// is taken at once; with no live virtual camera it stays where it is.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"

namespace pm::framework {

class VirtualCamera;

class MainCamera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    float blendSeconds = 1.0f;  // scaled seconds of a change of virtual camera

    // The first active and enabled main camera of the scene, or null.
    static MainCamera* main(Engine& engine);

    // Screen pixels with y up; depth is the distance along the camera's forward axis.
    glm::vec3 screenToWorldPoint(const glm::vec3& screenAndDepth) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // From the near plane through the screen point, away from the camera.
    Ray screenPointToRay(const glm::vec2& screen) const;
    // The pointer's screen when the engine provides a PointerInput that knows one, else
    // the default window size of 540 x 960.
    glm::vec2 screenSize() const;
    // The camera's view now, for drawing and for the conversions above.
    pm::platform::Camera view() const;

    // The virtual camera shown (or being blended to), if any.
    VirtualCamera* live() const { return following_.get(); }
    bool blending() const { return blend_.active; }

    void afterEveryFrame() override;  // follows and blends the virtual cameras

private:
    struct Blend {
        glm::vec3 fromPosition{0.0f};
        glm::quat fromRotation{1, 0, 0, 0};
        float fromFov = 60.0f;
        float elapsed = 0.0f;
        bool active = false;
    } blend_;
    Ref<VirtualCamera> following_;
    bool choseBefore_ = false;
};

}  // namespace pm::framework
