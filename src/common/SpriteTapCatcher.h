#pragma once
// Brings the pointer events of the screen element it sits on to other components as events.
// Only the catcher raises them; others add and remove handlers.
#include "common/TapEvents.h"
#include "framework/core/Component.h"
#include "framework/core/Event.h"
#include "framework/ui/PointerEventData.h"

namespace GAME::Common {

class SpriteTapCatcher : public pm::framework::Component,
                         public pm::framework::UiPointerHandler,
                         public TapEvents {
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

    template <auto Method, class C>
    void AddBeginDrag(C* receiver) {
        BeginDrag.add<Method>(receiver);
    }
    template <auto Method, class C>
    void RemoveBeginDrag(C* receiver) {
        BeginDrag.remove<Method>(receiver);
    }
    template <auto Method, class C>
    void AddDrag(C* receiver) {
        Drag.add<Method>(receiver);
    }
    template <auto Method, class C>
    void RemoveDrag(C* receiver) {
        Drag.remove<Method>(receiver);
    }
    template <auto Method, class C>
    void AddEndDrag(C* receiver) {
        EndDrag.add<Method>(receiver);
    }
    template <auto Method, class C>
    void RemoveEndDrag(C* receiver) {
        EndDrag.remove<Method>(receiver);
    }
    template <auto Method, class C>
    void AddMove(C* receiver) {
        Move.add<Method>(receiver);
    }
    template <auto Method, class C>
    void RemoveMove(C* receiver) {
        Move.remove<Method>(receiver);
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

    pm::framework::Event<const PointerEventData&> BeginDrag;
    pm::framework::Event<const PointerEventData&> Drag;
    pm::framework::Event<const PointerEventData&> EndDrag;
    pm::framework::Event<const MoveEventData&> Move;
};

}  // namespace GAME::Common
