#pragma once
// The drop circle: the target zone of throwing. Knows whether the pointer is over its collider.
#include "framework/core/Component.h"
#include "framework/input/InputSystem.h"

namespace GAME::Level {

class CircleSpriteRefs : public pm::framework::Component, public pm::framework::ObjectPointerHandler {
public:
    bool mouseOverCircle = false;
    void onMouseEnter() override { mouseOverCircle = true; }
    void onMouseExit() override { mouseOverCircle = false; }
};

}  // namespace GAME::Level
