#pragma once
// Brings the pointer notices of the collider it sits on to other components as events. Only
// the catcher raises them; others add and remove handlers.
#include "common/TapEvents.h"
#include "framework/core/Component.h"
#include "framework/core/Event.h"
#include "framework/input/ObjectPointerHandler.h"

namespace GAME::Common {

class ObjectTapCatcher : public pm::framework::Component,
                         public pm::framework::ObjectPointerHandler,
                         public TapEvents {
  public:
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
};

}  // namespace GAME::Common
