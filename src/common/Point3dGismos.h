#pragma once
// Marks a point with a small wire sphere while levels are being built.
#include "framework/core/Component.h"

namespace GAME::Common {

class DebugDraw;

class Point3dGismos : public pm::framework::Component {
  public:
    static constexpr float kRadius = 0.2f;

    void drawGizmos(DebugDraw& draw) const;
};

}  // namespace GAME::Common
