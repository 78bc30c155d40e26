#pragma once
// Components that also derive from PhysicsListener hear about the triggers and collisions of
// the colliders on their scene object (and of the colliders of their object's body). The
// calls arrive during the physics step.
#include <glm/glm.hpp>

namespace pm::framework {

class Collider;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;    // the other object's collider
    Rigidbody* rigidbody = nullptr;  // the other object's body, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace pm::framework
