#pragma once
// The Bullet shapes of one body. Bullet simulates a body about its own origin, so that
// origin is put at the centre of the shapes: `frame` is where the Bullet body sits in the
// body's own frame. A single shape is used as it is, placed by the frame alone; several are
// gathered in a compound around their centre of volume.
#include <memory>
#include <vector>

#include "platform/physics/Pose.h"
#include "platform/physics/ShapeDesc.h"

class btCollisionShape;

namespace pm::platform::bullet {

class BuiltShape {
  public:
    explicit BuiltShape(const std::vector<ShapeDesc>& shapes);
    ~BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;

    btCollisionShape* root() const { return root_; }
    const Pose& frame() const { return frame_; }
    bool empty() const { return parts_.empty(); }
    // Radius of the largest sphere about the frame's origin that stays inside the shapes.
    float innerRadius() const { return innerRadius_; }
    // Radius of the thinnest part: how far a step may move before it can skip a wall.
    float thinnestHalfSize() const { return thinnestHalfSize_; }

  private:
    std::vector<std::unique_ptr<btCollisionShape>> parts_;
    std::unique_ptr<btCollisionShape> compound_;
    btCollisionShape* root_ = nullptr;
    Pose frame_;
    float innerRadius_ = 0.0f;
    float thinnestHalfSize_ = 0.0f;
};

}  // namespace pm::platform::bullet
