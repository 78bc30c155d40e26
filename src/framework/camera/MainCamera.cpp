#include "framework/camera/MainCamera.h"

#include <algorithm>

#include "framework/camera/VirtualCamera.h"
#include "framework/core/Engine.h"
#include "platform/input/PointerInput.h"

namespace pm::framework {

namespace {

constexpr glm::vec2 kDefaultScreenPixels{540.0f, 960.0f};

float easeInOut(float t) { return t * t * (3.0f - 2.0f * t); }

VirtualCamera* highestPriority(const Engine& engine) {
    VirtualCamera* best = nullptr;
    engine.forEach<VirtualCamera>([&](VirtualCamera& v) {
        if (!v.isActiveAndEnabled()) return;
        // Strictly higher: among equals the first in scene order stays.
        if (!best || v.priority > best->priority) best = &v;
    });
    return best;
}

}  // namespace

MainCamera* MainCamera::main(Engine& engine) {
    MainCamera* found = nullptr;
    engine.forEach<MainCamera>([&](MainCamera& c) {
        if (!found && c.isActiveAndEnabled()) found = &c;
    });
    return found;
}

glm::vec2 MainCamera::screenSize() const {
    if (const auto* pointer = engine().service<pm::platform::PointerInput>()) {
        if (pointer->screenWidth() > 0 && pointer->screenHeight() > 0) {
            return {static_cast<float>(pointer->screenWidth()), static_cast<float>(pointer->screenHeight())};
        }
    }
    return kDefaultScreenPixels;
}

pm::platform::Camera MainCamera::view() const {
    pm::platform::Camera camera;
    camera.position = transform().position();
    camera.rotation = transform().rotation();
    camera.verticalFovDegrees = fieldOfView;
    camera.nearPlane = nearPlane;
    camera.farPlane = farPlane;
    camera.viewportSize = screenSize();
    return camera;
}

glm::vec3 MainCamera::screenToWorldPoint(const glm::vec3& screenAndDepth) const {
    return view().screenToWorld(screenAndDepth);
}

glm::vec3 MainCamera::worldToScreenPoint(const glm::vec3& world) const { return view().worldToScreen(world); }

Ray MainCamera::screenPointToRay(const glm::vec2& screen) const {
    const pm::platform::Ray ray = view().screenPointToRay(screen);
    return {ray.origin, ray.direction};
}

void MainCamera::afterEveryFrame() {
    VirtualCamera* target = highestPriority(engine());
    if (target != following_.get()) {
        following_.reset(target);
        if (!target) {
            blend_.active = false;
            return;
        }
        // The first view of a scene is a cut: there is nothing on screen to blend from yet.
        blend_.active = choseBefore_ && blendSeconds > 0.0f;
        choseBefore_ = true;
        blend_.fromPosition = transform().position();
        blend_.fromRotation = transform().rotation();
        blend_.fromFov = fieldOfView;
        blend_.elapsed = 0.0f;
    } else if (blend_.active) {
        blend_.elapsed += engine().time().deltaTime;
    }
    if (!target) return;

    // The target is read every frame, so a virtual camera that moves during a blend is met
    // where it is at the end.
    const glm::vec3 toPosition = target->transform().position();
    const glm::quat toRotation = target->transform().rotation();
    // The slack keeps a blend that is a whole number of frames from needing one more frame
    // for the rounding of the sum.
    if (!blend_.active || blend_.elapsed + 1e-5f >= blendSeconds) {
        blend_.active = false;
        transform().setPositionAndRotation(toPosition, toRotation);
        fieldOfView = target->fieldOfView;
        return;
    }
    const float e = easeInOut(std::clamp(blend_.elapsed / blendSeconds, 0.0f, 1.0f));
    transform().setPositionAndRotation(glm::mix(blend_.fromPosition, toPosition, e),
                                       glm::slerp(blend_.fromRotation, toRotation, e));
    fieldOfView = blend_.fromFov + (target->fieldOfView - blend_.fromFov) * e;
}

}  // namespace pm::framework
