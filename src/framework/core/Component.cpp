/*
 * Turns a component on and off with its lifecycle calls, and ties the routines it starts to its
 * own lifetime.
 */
#include "framework/core/Component.h"

#include "framework/core/Engine.h"

namespace pm::framework {

Component::~Component() { stopOwnedRoutines(); }

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

bool Component::isActiveAndEnabled() const { return live_; }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) {
        if (live_) {
            live_ = false;
            onDisable();
        }
        return;
    }
    // On a sleeping or inactive object only the flag changes; Engine::wake makes the calls later.
    if (object_->awake_ && object_->activeInHierarchy() && !object_->destroyed_) {
        if (!created_) {
            created_ = true;
            onCreate();
        }
        // Both flags are read again because onCreate may itself call setEnabled: if it disables
        // the component, onEnable is skipped.
        if (!live_ && enabled_) {
            live_ = true;
            onEnable();
        }
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    return engine().routines().start(*this, std::move(routine));
}

namespace {
Routine delayedCall(float seconds, std::function<void()> fn) {
    co_await waitSeconds(seconds);
    fn();
}
}  // namespace

void Component::invokeAfter(float seconds, std::function<void()> fn) {
    startRoutine(delayedCall(seconds, std::move(fn)));
}

void Component::stopOwnedRoutines() {
    // The list is moved out first, so the loop is unaffected if stopping a routine changes
    // routines_.
    auto owned = std::move(routines_);
    routines_.clear();
    for (auto& weak : owned) RoutineHandle(weak).stop();
}

}  // namespace pm::framework
