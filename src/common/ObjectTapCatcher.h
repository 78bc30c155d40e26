#pragma once
// Brings the pointer notices of the collider it sits on to other components as events. Only
// the catcher raises them; others add and remove handlers.
#include "framework/core/Component.h"
#include "framework/core/Event.h"
#include "framework/input/ObjectPointerHandler.h"

namespace GAME::Common {

class ObjectTapCatcher : public pm::framework::Component,
                         public pm::framework::ObjectPointerHandler {
  public:
    template <auto Method, class C>
    void AddOnEnter(C* receiver) {
        OnEnter.add<Method>(receiver);
    }
    template <auto Method, class C>
    void RemoveOnEnter(C* receiver) {
        OnEnter.remove<Method>(receiver);
    }
    template <auto Method, class C>
    void AddOnExit(C* receiver) {
        OnExit.add<Method>(receiver);
    }
    template <auto Method, class C>
    void RemoveOnExit(C* receiver) {
        OnExit.remove<Method>(receiver);
    }
    template <auto Method, class C>
    void AddOnDown(C* receiver) {
        OnDown.add<Method>(receiver);
    }
    template <auto Method, class C>
    void RemoveOnDown(C* receiver) {
        OnDown.remove<Method>(receiver);
    }
    template <auto Method, class C>
    void AddOnUp(C* receiver) {
        OnUp.add<Method>(receiver);
    }
    template <auto Method, class C>
    void RemoveOnUp(C* receiver) {
        OnUp.remove<Method>(receiver);
    }
    template <auto Method, class C>
    void AddOnClick(C* receiver) {
        OnClick.add<Method>(receiver);
    }
    template <auto Method, class C>
    void RemoveOnClick(C* receiver) {
        OnClick.remove<Method>(receiver);
    }

    // Pointer notices.
    void onMouseEnter() override { raise(OnEnter); }
    void onMouseExit() override { raise(OnExit); }
    void onMouseDown() override { raise(OnDown); }
    // After a press on the collider, wherever the pointer is released.
    void onMouseUp() override { raise(OnUp); }
    // Only when released over the collider the press began on.
    void onMouseUpAsButton() override { raise(OnClick); }

  private:
    static void raise(const pm::framework::Event<>& event) {
        if (!event.absent()) event.raise();
    }

    pm::framework::Event<> OnEnter;
    pm::framework::Event<> OnExit;
    pm::framework::Event<> OnDown;
    pm::framework::Event<> OnUp;
    pm::framework::Event<> OnClick;
};

}  // namespace GAME::Common
