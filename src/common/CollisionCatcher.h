#pragma once
// Brings the trigger and collision notices of the object it sits on to other components as
// events. Only the catcher raises them; others add and remove handlers.
#include "framework/core/Component.h"
#include "framework/core/Event.h"
#include "framework/physics/Collider.h"
#include "framework/physics/PhysicsListener.h"

namespace GAME::Common {

class CollisionCatcher : public pm::framework::Component, public pm::framework::PhysicsListener {
public:
    using Collider = pm::framework::Collider;
    using Collision = pm::framework::Collision;

    template <class C, class M>
    void AddOnTriggerEnter(C* receiver, M method) { OnTriggerEnterEvent.add(receiver, method); }
    template <class C, class M>
    void RemoveOnTriggerEnter(C* receiver, M method) { OnTriggerEnterEvent.remove(receiver, method); }
    template <class C, class M>
    void AddOnTriggerExit(C* receiver, M method) { OnTriggerExitEvent.add(receiver, method); }
    template <class C, class M>
    void RemoveOnTriggerExit(C* receiver, M method) { OnTriggerExitEvent.remove(receiver, method); }
    template <class C, class M>
    void AddOnCollisionEnter(C* receiver, M method) { OnCollisionEnterEvent.add(receiver, method); }
    template <class C, class M>
    void RemoveOnCollisionEnter(C* receiver, M method) { OnCollisionEnterEvent.remove(receiver, method); }
    template <class C, class M>
    void AddOnCollisionExit(C* receiver, M method) { OnCollisionExitEvent.add(receiver, method); }
    template <class C, class M>
    void RemoveOnCollisionExit(C* receiver, M method) { OnCollisionExitEvent.remove(receiver, method); }

    // Platform callbacks.
    void onTriggerEnter(Collider& other) override {
        if (!OnTriggerEnterEvent.absent()) OnTriggerEnterEvent.raise(&other);
    }
    void onTriggerExit(Collider& other) override {
        if (!OnTriggerExitEvent.absent()) OnTriggerExitEvent.raise(&other);
    }
    void onCollisionEnter(const Collision& collision) override {
        if (!OnCollisionEnterEvent.absent()) OnCollisionEnterEvent.raise(collision);
    }
    void onCollisionExit(const Collision& collision) override {
        if (!OnCollisionExitEvent.absent()) OnCollisionExitEvent.raise(collision);
    }

private:
    pm::framework::Event<Collider*> OnTriggerEnterEvent;
    pm::framework::Event<Collider*> OnTriggerExitEvent;
    pm::framework::Event<const Collision&> OnCollisionEnterEvent;
    pm::framework::Event<const Collision&> OnCollisionExitEvent;
};

}  // namespace GAME::Common
