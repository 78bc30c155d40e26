/*
 * Fans out physics callbacks through four separate events, one for each pairing of trigger or
 * collision with enter or exit. A component subscribes through the Add templates, and each
 * callback override forwards its argument to the matching event. The events are private, so
 * outside code can subscribe but cannot fake a contact.
 */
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

    // The handler is a template argument and the receiver a pointer, so a Remove call must name
    // the same method and receiver as its Add. The receiver has to unhook before it dies.
    template <auto Method, class C>
    void AddOnTriggerEnter(C* receiver) { OnTriggerEnterEvent.add<Method>(receiver); }
    template <auto Method, class C>
    void RemoveOnTriggerEnter(C* receiver) { OnTriggerEnterEvent.remove<Method>(receiver); }
    template <auto Method, class C>
    void AddOnTriggerExit(C* receiver) { OnTriggerExitEvent.add<Method>(receiver); }
    template <auto Method, class C>
    void RemoveOnTriggerExit(C* receiver) { OnTriggerExitEvent.remove<Method>(receiver); }
    // Collision handlers take the whole contact as a const Collision&, whereas trigger handlers
    // get just the other Collider.
    template <auto Method, class C>
    void AddOnCollisionEnter(C* receiver) { OnCollisionEnterEvent.add<Method>(receiver); }
    template <auto Method, class C>
    void RemoveOnCollisionEnter(C* receiver) { OnCollisionEnterEvent.remove<Method>(receiver); }
    template <auto Method, class C>
    void AddOnCollisionExit(C* receiver) { OnCollisionExitEvent.add<Method>(receiver); }
    template <auto Method, class C>
    void RemoveOnCollisionExit(C* receiver) { OnCollisionExitEvent.remove<Method>(receiver); }

    // Platform callbacks.
    void onTriggerEnter(Collider& other) override {
        // Contacts without a listener stop at this check. The collider goes on as a pointer, but
        // it comes from a reference, so handlers need no null test.
        if (!OnTriggerEnterEvent.absent()) OnTriggerEnterEvent.raise(&other);
    }
    void onTriggerExit(Collider& other) override {
        if (!OnTriggerExitEvent.absent()) OnTriggerExitEvent.raise(&other);
    }
    void onCollisionEnter(const Collision& collision) override {
        // The contact is forwarded by reference without a copy, so a handler that needs its data
        // later should copy what it uses.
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
