/*
 * Offers its pointer to the engine as a service and, in pointerNotices, casts a ray through it
 * from the main camera. The collider hit is kept for hovered(), while its scene object goes to the
 * tracker with the press flags. draw() starts the pointer's next frame, so the notices must come
 * before it.
 */
#include "framework/input/InputSystem.h"

#include "framework/camera/MainCamera.h"
#include "framework/core/Engine.h"
#include "framework/core/Ref.h"
#include "framework/input/ObjectPointerTracker.h"
#include "framework/physics/Collider.h"
#include "framework/physics/PhysicsSystem.h"

namespace pm::framework {

struct InputSystem::Impl {
    ObjectPointerTracker tracker;
    Ref<Collider> hovered;
};

InputSystem::InputSystem(Engine& engine, int screenWidth, int screenHeight)
    : engine_(engine), engineAlive_(engine.lifetime()), impl_(std::make_unique<Impl>()) {
    pointer_.setScreenSize(screenWidth, screenHeight);
    engine_.provide<pm::platform::PointerInput>(&pointer_);
}

InputSystem::~InputSystem() {
    if (engineAlive_.expired()) return;
    // Another pointer may have been provided since; only this one is withdrawn.
    if (engine_.service<pm::platform::PointerInput>() == &pointer_) {
        engine_.provide<pm::platform::PointerInput>(nullptr);
    }
}

void InputSystem::pointerNotices() {
    const PhysicsSystem* physics = engine_.service<PhysicsSystem>();
    const MainCamera* camera = MainCamera::main(engine_);
    if (!physics || !camera) return;
    const auto hit = physics->raycast(camera->screenPointToRay(pointer_.position()));
    Collider* collider = hit ? hit->collider : nullptr;
    impl_->hovered.reset(collider);
    ObjectPointerTracker::PointerState state;
    state.pressedThisFrame = pointer_.pressedThisFrame();
    state.releasedThisFrame = pointer_.releasedThisFrame();
    state.held = pointer_.held();
    // The tracker compares objects, so moving between two colliders of one object sends no exit or
    // enter. A miss passes null.
    impl_->tracker.update(state, collider ? &collider->sceneObject() : nullptr);
}

void InputSystem::draw() { pointer_.beginFrame(); }

Collider* InputSystem::hovered() const { return impl_->hovered.get(); }

}  // namespace pm::framework
