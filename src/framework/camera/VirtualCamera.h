#pragma once
// A view the main camera can show: its object's pose and a field of view. While active and
// enabled it is live; the main camera shows the live one with the highest priority.
#include "framework/core/Component.h"

namespace pm::framework {

class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 60.0f;  // vertical, degrees
};

}  // namespace pm::framework
