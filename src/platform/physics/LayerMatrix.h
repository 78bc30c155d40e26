#pragma once
// Which of the 32 layers meet each other, for contacts and triggers alike. Symmetric: a
// meets b exactly when b meets a. Every pair meets until told otherwise.
#include <array>

#include "platform/physics/PhysicsLayers.h"

namespace pm::platform {

class LayerMatrix {
  public:
    LayerMatrix();

    // Layers outside 0..31 are ignored.
    void set(int a, int b, bool collide);
    bool collide(int a, int b) const;
    // The layers that meet `layer`, one bit each.
    LayerMask maskFor(int layer) const;

  private:
    std::array<LayerMask, kLayerCount> rows_;
};

}  // namespace pm::platform
