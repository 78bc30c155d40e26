#pragma once
// The frame's pointer and keys. Window events or injected presses feed the platform's
// PointerInput; the system finds 3D colliders under the pointer for ObjectPointerHandler
// components. Reached as engine().service<InputSystem>() once its owner provides it; it
// provides its pointer itself, as engine().service<PointerInput>(), so cameras and screen
// code can read the screen size. Its owner registers it with the frame loop (addSystem).
#include <memory>

#include "framework/core/EngineSystem.h"
#include "framework/input/ObjectPointerHandler.h"
#include "platform/input/PointerInput.h"

namespace pm::framework {

class Engine;
class Collider;

class InputSystem : public EngineSystem {
public:
    // Headless runs have no window; the screen size is then the default window size.
    explicit InputSystem(Engine& engine, int screenWidth = 540, int screenHeight = 960);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    pm::platform::PointerInput& pointer() { return pointer_; }
    const pm::platform::PointerInput& pointer() const { return pointer_; }

    // Ray casts from the main camera through the pointer and tells the objects under it.
    // Without a PhysicsSystem service or a main camera it does nothing.
    void pointerNotices() override;
    // Events fed between two frames belong to the next frame: the per-frame flags are
    // cleared once this frame has been drawn. (A loop that also clears them itself before
    // feeding a frame's events loses nothing.)
    void draw() override;

    // The collider under the pointer in the last pointer pass, if any.
    Collider* hovered() const;

private:
    struct Impl;
    Engine& engine_;
    std::weak_ptr<const void> engineAlive_;  // the engine may go first
    pm::platform::PointerInput pointer_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm::framework
