#pragma once
// A facility the frame loop drives at fixed points (physics, pointer notices, tweens,
// drawing). Systems are owned outside the engine and registered with it.

namespace pm::framework {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // At the start of every frame, before anything else (input polling).
    virtual void beginFrame() {}
    // One fixed step of the simulation, after the every-physics-step calls.
    virtual void physicsStep(float /*dt*/) {}
    // After the physics steps: pointer notices for 3D objects and screen elements.
    virtual void pointerNotices() {}
    // After the every-frame calls, on scaled delta time (tweens, camera blends, particles).
    virtual void update(float /*scaledDt*/) {}
    // After the after-every-frame calls.
    virtual void draw() {}
    // Around the destruction of a scene's objects when another scene is loaded.
    virtual void sceneUnloadBegins() {}
    virtual void sceneUnloadEnds() {}
};

}  // namespace pm::framework
