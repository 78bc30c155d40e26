/*
 * Turns a position and a few sizes into a BodyDesc, which a test can still alter before it creates
 * the body. Spheres are dynamic unless told otherwise, boxes and zones static. run gathers the
 * events of many steps into one list, which the countEvents overloads then search by type alone or
 * by type and pair.
 */
#pragma once
// Small builders for the bodies the physics tests use, and a helper that steps the world
// and keeps every event it reports.
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace pm::platform::testing {

// Seconds of simulated time in a step: 50 steps make one second, so run(world, 100) covers two.
constexpr float kStep = 0.02f;

inline BodyDesc sphereBody(glm::vec3 position, float radius = 0.25f,
                           MotionType motion = MotionType::dynamicBody) {
    BodyDesc desc;
    desc.motion = motion;
    desc.shapes = {ShapeDesc{SphereShape{radius}}};
    desc.pose.position = position;
    return desc;
}

inline BodyDesc boxBody(glm::vec3 position, glm::vec3 halfExtents,
                        MotionType motion = MotionType::staticBody) {
    BodyDesc desc;
    desc.motion = motion;
    desc.shapes = {ShapeDesc{BoxShape{halfExtents}}};
    desc.pose.position = position;
    return desc;
}

inline BodyDesc boxZone(glm::vec3 position, glm::vec3 halfExtents,
                        MotionType motion = MotionType::staticBody) {
    BodyDesc desc = boxBody(position, halfExtents, motion);
    desc.trigger = true;
    return desc;
}

// height is the whole length, round ends included; motion keeps BodyDesc's default.
inline BodyDesc capsuleBody(glm::vec3 position, float radius, float height, Axis axis = Axis::y) {
    BodyDesc desc;
    desc.shapes = {ShapeDesc{CapsuleShape{radius, height, axis}}};
    desc.pose.position = position;
    return desc;
}

// Steps the world `steps` times and returns every event of those steps in order.
inline std::vector<PhysicsEvent> run(PhysicsWorld& world, int steps) {
    std::vector<PhysicsEvent> all;
    for (int i = 0; i < steps; ++i) {
        world.step(kStep);
        // Copied after every step, because events() holds just the latest step's events.
        all.insert(all.end(), world.events().begin(), world.events().end());
    }
    return all;
}

inline int countEvents(const std::vector<PhysicsEvent>& events, PhysicsEventType type, BodyId a,
                       BodyId b) {
    int count = 0;
    for (const PhysicsEvent& e : events) {
        // The order of a and b does not matter.
        if (e.type == type && e.involves(a) && e.involves(b)) ++count;
    }
    return count;
}

inline int countEvents(const std::vector<PhysicsEvent>& events, PhysicsEventType type) {
    int count = 0;
    for (const PhysicsEvent& e : events) count += e.type == type ? 1 : 0;
    return count;
}

}  // namespace pm::platform::testing
