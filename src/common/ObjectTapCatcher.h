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
    template <class C, class M>
    void AddOnEnter(C* receiver, M method) {
        OnEnter.add(receiver, method);
    }
    template <class C, class M>
    void RemoveOnEnter(C* receiver, M method) {
        OnEnter.remove(receiver, method);
    }
    template <class C, class M>
    void AddOnExit(C* receiver, M method) {
        OnExit.add(receiver, method);
    }
    template <class C, class M>
    void RemoveOnExit(C* receiver, M method) {
        OnExit.remove(receiver, method);
    }
    template <class C, class M>
    void AddOnDown(C* receiver, M method) {
        OnDown.add(receiver, method);
    }
    template <class C, class M>
    void RemoveOnDown(C* receiver, M method) {
        OnDown.remove(receiver, method);
    }
    template <class C, class M>
    void AddOnUp(C* receiver, M method) {
        OnUp.add(receiver, method);
    }
    template <class C, class M>
    void RemoveOnUp(C* receiver, M method) {
        OnUp.remove(receiver, method);
    }
    template <class C, class M>
    void AddOnClick(C* receiver, M method) {
        OnClick.add(receiver, method);
    }
    template <class C, class M>
    void RemoveOnClick(C* receiver, M method) {
        OnClick.remove(receiver, method);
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
