#pragma once
// The base of every behaviour. A component belongs to one scene object for life and gets
// lifecycle calls only while it is enabled and its object is active in the hierarchy;
// onCreate comes once, when the object is first active.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/Routine.h"

namespace pm::framework {

class Engine;
class SceneObject;
class Transform;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    // Starts a routine owned by this component: its first step runs inside this call. On an
    // inactive or destroyed object nothing runs: a warning is logged and the handle is ended.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle) { handle.stop(); }
    // Calls fn once after the given scaled seconds, unless this object is deactivated first.
    void invokeAfter(float seconds, std::function<void()> fn);

    // --- Lifecycle, in the order the engine calls them. ---
    // Once, when the object is first active: fetch references.
    virtual void onCreate() {}
    // After creation and whenever the component or its object is enabled again: add handlers.
    virtual void onEnable() {}
    // Once, before the first every-frame call.
    virtual void onFirstFrame() {}
    // At each fixed physics step, before the simulation.
    virtual void everyPhysicsStep() { unused_ |= kPhysicsStepUnused; }
    // Once a frame.
    virtual void everyFrame() { unused_ |= kEveryFrameUnused; }
    // After every component's every-frame call.
    virtual void afterEveryFrame() { unused_ |= kAfterFrameUnused; }
    // When disabled, deactivated, and before destruction: remove handlers.
    virtual void onDisable() {}
    // Application notices.
    virtual void onPause(bool /*paused*/) {}
    virtual void onQuit() {}

protected:
    Component() = default;

private:
    friend class Engine;
    friend class SceneObject;
    friend class RoutineScheduler;

    // The base phase calls mark themselves, so the engine stops calling phases a component
    // does not override.
    static constexpr std::uint8_t kPhysicsStepUnused = 1;
    static constexpr std::uint8_t kEveryFrameUnused = 2;
    static constexpr std::uint8_t kAfterFrameUnused = 4;
    static constexpr std::uint8_t kAllUnused = 7;

    void stopOwnedRoutines();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // between onEnable and onDisable
    bool started_ = false;
    std::uint8_t unused_ = 0;
    // Counted in its object's and ancestors' `pendingCalls_` until it is started and known to
    // implement none of the per-frame calls; from then on no frame's walk need visit it.
    bool counted_ = false;
    std::vector<std::weak_ptr<RoutineState>> routines_;
};

}  // namespace pm::framework

#include "framework/core/Component.inl"
