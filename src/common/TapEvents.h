#pragma once
// The five tap notices both catchers hand on (enter, exit, down, up, click), with the calls that
// add and remove their handlers. Only the catcher that holds them raises them.
#include "framework/core/Event.h"

namespace GAME::Common {

class TapEvents {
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

  protected:
    pm::framework::Event<> OnEnter;
    pm::framework::Event<> OnExit;
    pm::framework::Event<> OnDown;
    pm::framework::Event<> OnUp;
    pm::framework::Event<> OnClick;
};

}  // namespace GAME::Common
