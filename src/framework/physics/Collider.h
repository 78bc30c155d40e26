#pragma once
// Colliders give a scene object a shape in the physics world. A collider on the object of a
// Rigidbody is part of that body; one without a body is static and follows its transform
// when code moves it. A trigger collider reports what enters and leaves it and pushes nothing.
// Disabling the component takes it out of the world (ending its overlaps).
#include <cstdint>

#include <glm/glm.hpp>

#include "framework/core/Component.h"
#include "framework/physics/Bounds.h"

namespace pm::framework {

class Rigidbody;
class PhysicsSystem;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // World-space bounds of the shape (no collision margin).
    Bounds bounds() const;
    // The body this collider belongs to, if any (on its object or a parent's).
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

    // Bridge bookkeeping: the handle of the physics object, 0 when not in the world.
    std::uint64_t physicsHandle() const { return handle_; }

protected:
    // Called when a shape value changes so the world can rebuild the shape.
    void shapeChanged();

private:
    friend class PhysicsSystem;
    friend class Rigidbody;
    bool isTrigger_ = false;
    std::uint64_t handle_ = 0;
};

class BoxCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c) { center_ = c; shapeChanged(); }
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& s) { size_ = s; shapeChanged(); }

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c) { center_ = c; shapeChanged(); }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; shapeChanged(); }

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

// Height is the total length including both caps; direction 0, 1, 2 is the x, y or z axis.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c) { center_ = c; shapeChanged(); }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; shapeChanged(); }
    float height() const { return height_; }
    void setHeight(float h) { height_ = h; shapeChanged(); }
    int direction() const { return direction_; }
    void setDirection(int axis) { direction_ = axis; shapeChanged(); }

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace pm::framework
