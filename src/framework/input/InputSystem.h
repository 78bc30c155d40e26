#pragma once
// The frame's pointer and keys. Window events or injected presses feed the platform's
// PointerInput; the system starts its frame and finds 3D colliders under the pointer for
// ObjectPointerHandler components. Reached as engine().service<InputSystem>().
#include <memory>

#include "framework/core/EngineSystem.h"
#include "platform/input/PointerInput.h"

namespace pm::framework {

class Engine;
class Collider;

class InputSystem : public EngineSystem {
public:
    // Headless runs have no window; the screen size is then the default window size.
    explicit InputSystem(Engine& engine, int screenWidth = 540, int screenHeight = 960);
    ~InputSystem() override;

    pm::platform::PointerInput& pointer() { return pointer_; }
    const pm::platform::PointerInput& pointer() const { return pointer_; }

    // The frame loop calls beginFrame before the window's or the injector's events for the
    // frame are fed, so per-frame flags cover exactly one frame.
    void beginFrame() override;
    void pointerNotices() override;

    // The collider under the pointer in the last pointer pass, if any.
    Collider* hovered() const;

private:
    struct Impl;
    Engine& engine_;
    pm::platform::PointerInput pointer_;
    std::unique_ptr<Impl> impl_;
};

// Components that derive from this hear about the pointer over their object's collider,
// found by a ray cast from the main camera against the default layers.
class ObjectPointerHandler {
public:
    virtual ~ObjectPointerHandler() = default;
    virtual void onMouseEnter() {}
    virtual void onMouseExit() {}
    virtual void onMouseDown() {}
    // After a press that began on the collider, wherever the release happens.
    virtual void onMouseUp() {}
    // Released over the same collider the press began on.
    virtual void onMouseUpAsButton() {}
};

}  // namespace pm::framework
