#pragma once
// What began or ended between two bodies during a step.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/BodyId.h"

namespace pm::platform {

enum class PhysicsEventType { triggerEnter, triggerExit, collisionEnter, collisionExit };

// The pair is unordered: `a` is simply the body with the lower slot. An exit may name a
// body that has been destroyed since (the world then reports it invalid); the user values
// are carried here so the caller can still tell whom the event concerns.
struct PhysicsEvent {
    PhysicsEventType type = PhysicsEventType::triggerEnter;
    BodyId a;
    BodyId b;
    std::uint64_t userA = 0;
    std::uint64_t userB = 0;
    // Collision enters only: the deepest contact point (midway between the two surfaces),
    // and the contact normal on `b` pointing towards `a`.
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};

    bool isTrigger() const {
        return type == PhysicsEventType::triggerEnter || type == PhysicsEventType::triggerExit;
    }
    bool isEnter() const {
        return type == PhysicsEventType::triggerEnter || type == PhysicsEventType::collisionEnter;
    }
    bool involves(BodyId body) const { return a == body || b == body; }
};

}  // namespace pm::platform
