#pragma once
// Brings the pointer events of the screen element it sits on to other components as events.
// Only the catcher raises them; others add and remove handlers.
#include "framework/core/Component.h"
#include "framework/core/Event.h"
#include "framework/ui/PointerEventData.h"

namespace GAME::Common {

class SpriteTapCatcher : public pm::framework::Component, public pm::framework::UiPointerHandler {
  public:
    using PointerEventData = pm::framework::PointerEventData;
    using MoveEventData = pm::framework::MoveEventData;

    // --- Set in the scene. ---
    bool showLog = false;  // write enter, exit, down, up and click to the log
    bool visible = true;   // the value last given to Visible

    // Whether the element's own object is active (its own flag, whatever its parents are).
    bool Active() const;
    void Active(bool active);
    bool Visible() const { return visible; }
    // Keeps the element catching the pointer while it almost disappears: alpha 0.5 or 0.01,
    // never 0, with its colour otherwise unchanged.
    void Visible(bool value);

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
    template <class C, class M>
    void AddBeginDrag(C* receiver, M method) {
        BeginDrag.add(receiver, method);
    }
    template <class C, class M>
    void RemoveBeginDrag(C* receiver, M method) {
        BeginDrag.remove(receiver, method);
    }
    template <class C, class M>
    void AddDrag(C* receiver, M method) {
        Drag.add(receiver, method);
    }
    template <class C, class M>
    void RemoveDrag(C* receiver, M method) {
        Drag.remove(receiver, method);
    }
    template <class C, class M>
    void AddEndDrag(C* receiver, M method) {
        EndDrag.add(receiver, method);
    }
    template <class C, class M>
    void RemoveEndDrag(C* receiver, M method) {
        EndDrag.remove(receiver, method);
    }
    template <class C, class M>
    void AddMove(C* receiver, M method) {
        Move.add(receiver, method);
    }
    template <class C, class M>
    void RemoveMove(C* receiver, M method) {
        Move.remove(receiver, method);
    }

    // UI callbacks.
    void onPointerEnter(const PointerEventData&) override;
    void onPointerExit(const PointerEventData&) override;
    void onPointerDown(const PointerEventData&) override;
    void onPointerUp(const PointerEventData&) override;
    void onPointerClick(const PointerEventData&) override;
    void onBeginDrag(const PointerEventData& data) override;
    void onDrag(const PointerEventData& data) override;
    void onEndDrag(const PointerEventData& data) override;
    void onMove(const MoveEventData& data) override;

  private:
    void notify(const char* word, const pm::framework::Event<>& event) const;

    pm::framework::Event<> OnEnter;
    pm::framework::Event<> OnExit;
    pm::framework::Event<> OnDown;
    pm::framework::Event<> OnUp;
    pm::framework::Event<> OnClick;
    pm::framework::Event<const PointerEventData&> BeginDrag;
    pm::framework::Event<const PointerEventData&> Drag;
    pm::framework::Event<const PointerEventData&> EndDrag;
    pm::framework::Event<const MoveEventData&> Move;
};

}  // namespace GAME::Common
