#pragma once
// A clickable element: raises onClick when pressed and released on it.
#include "framework/core/Component.h"
#include "framework/core/Event.h"
#include "framework/ui/PointerEventData.h"

namespace pm::framework {

class Button : public Component, public UiPointerHandler {
public:
    Event<> onClick;
    bool interactable = true;

    // Like common engines' buttons it owns the press, but leaves drags to its parents.
    UiPointerEventMask uiPointerEvents() const override {
        return UiPointerEvent::Enter | UiPointerEvent::Exit | UiPointerEvent::Down |
               UiPointerEvent::Up | UiPointerEvent::Click;
    }
    void onPointerClick(const PointerEventData&) override {
        if (interactable) onClick.raise();
    }
};

}  // namespace pm::framework
