#pragma once
// Everything a body is created from. Every field but the shapes can also be changed later
// through the world.
#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Pose.h"
#include "platform/physics/ShapeDesc.h"

namespace pm::platform {

// Static bodies never move by themselves and meet only non-static ones; kinematic bodies
// move only where they are put and push dynamic ones; dynamic bodies are simulated.
enum class MotionType { staticBody, kinematicBody, dynamicBody };

// Sweeps a sphere inside the body along its motion, so that a small fast body cannot step
// through a thin wall. Costs step time: turn it on only for bodies that need it. A zero
// threshold or radius is worked out from the shapes, and again whenever they change.
struct ContinuousCollision {
    bool enabled = false;
    float motionThreshold = 0.0f;    // sweep only when a step moves the body further than this
    float sweptSphereRadius = 0.0f;  // must stay inside the shape
};

struct BodyDesc {
    MotionType motion = MotionType::dynamicBody;
    float mass = 1.0f;  // used by dynamic bodies; must be positive
    std::vector<ShapeDesc> shapes;
    Pose pose;

    // A trigger pushes nothing and reports what overlaps it. A pair with a trigger is
    // reported when at least one of the two is not static.
    bool trigger = false;
    int layer = 0;
    bool enabled = true;           // a disabled body is out of the world
    bool detectCollisions = true;  // off: no contacts and no triggers, still hit by rays
    bool useGravity = true;
    // Off: its solid contacts raise collision events only where the other body reports its
    // own. Nobody listening to either of two touching bodies, the pair costs no tracking.
    bool reportsCollisions = true;

    // Fraction of the velocity lost per second, 0..1.
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    // Combined by multiplying the two bodies' values.
    float friction = 0.6f;
    float restitution = 0.0f;

    ContinuousCollision continuous;

    // Returned with every event and hit, so the caller can find what owns the body.
    std::uint64_t userValue = 0;
};

}  // namespace pm::platform
