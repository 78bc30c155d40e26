/*
 * Exercises how bodies in a PhysicsWorld take up, keep and lose motion: through impulses, forces,
 * gravity, kinematic moves, teleports and changes of motion type, mass or shape. The tests create
 * bodies, change them between steps, advance the world with step or run, and compare pose and
 * velocity with values worked out by hand. Forces, torques and kinematic moves take effect in the
 * next step, whereas impulses and set velocities can be read back at once.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestBodies.h"

namespace pm::platform {
namespace {

using namespace testing;

// Compares each component separately; a tolerance of 0 demands exact equality.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(BodyMotion, KinematicSwitchKeepsPoseAndStopsTheBody) {
    PhysicsWorld world;
    BodyDesc desc = capsuleBody({1, 5, 2}, 0.25f, 1.0f);
    // Off-centre and turned, so that the body frame and Bullet's differ.
    desc.shapes[0].offset = {0, 0, 0.4f};
    desc.pose.rotation = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3)));
    const BodyId part = world.createBody(desc);
    world.setAngularVelocity(part, {0, 3, 0});
    run(world, 10);
    // The body must really be falling here, or the zero velocities checked after the switch would
    // prove nothing.
    ASSERT_LT(world.velocity(part).y, -1.0f);

    const Pose before = world.pose(part);
    world.setKinematic(part, true);
    expectNear(world.pose(part).position, before.position, 1e-5f);
    // For unit quaternions a dot product of 1 means the same rotation; a sign flip would give -1
    // and fail.
    EXPECT_NEAR(glm::dot(world.pose(part).rotation, before.rotation), 1.0f, 1e-5f);
    expectNear(world.velocity(part), glm::vec3(0.0f), 0.0f);
    expectNear(world.angularVelocity(part), glm::vec3(0.0f), 0.0f);

    run(world, 10);
    expectNear(world.pose(part).position, before.position, 1e-5f);
    expectNear(world.velocity(part), glm::vec3(0.0f), 1e-6f);

    world.setKinematic(part, false);
    // The earlier fall must not come back: the body starts again from rest, and gravity then pulls
    // it down.
    expectNear(world.velocity(part), glm::vec3(0.0f), 0.0f);
    run(world, 10);
    EXPECT_LT(world.pose(part).position.y, before.position.y - 0.1f);
}

TEST(BodyMotion, ImpulseChangesVelocityByImpulseOverMass) {
    for (const float mass : {0.5f, 2.0f, 10.0f}) {
        SCOPED_TRACE(mass);
        PhysicsWorld world;
        BodyDesc desc = sphereBody({0, 0, 0});
        desc.mass = mass;
        desc.useGravity = false;
        const BodyId body = world.createBody(desc);
        world.setVelocity(body, {1, 0, 0});

        const glm::vec3 impulse{3, -1, 2};
        world.applyImpulse(body, impulse);

        // For mass 0.5 the impulse adds (6, -2, 4), so the velocity goes from (1, 0, 0) to (7, -2,
        // 4).
        expectNear(world.velocity(body), glm::vec3(1, 0, 0) + impulse / mass, 1e-5f);
        world.step(kStep);
        // Unchanged after a step: the impulse acts once and is not applied again by the
        // simulation.
        expectNear(world.velocity(body), glm::vec3(1, 0, 0) + impulse / mass, 1e-5f);
    }
}

TEST(BodyMotion, TorqueAndForceActForOneStepOnly) {
    PhysicsWorld world;
    BodyDesc desc = sphereBody({0, 0, 0}, 0.5f);
    desc.mass = 2.0f;
    desc.useGravity = false;
    // Damping would slow the spin and spoil both the exact value and the later check that it stays
    // constant.
    desc.angularDamping = 0.0f;
    const BodyId body = world.createBody(desc);
    // Two fifths of mass times radius squared: 0.4 * 2 * 0.25 = 0.2.
    const float inertia = 0.4f * 2.0f * 0.5f * 0.5f;  // solid ball

    world.applyTorque(body, {5, 0, 0});
    world.applyForce(body, {0, 0, 4});
    world.step(kStep);
    const glm::vec3 spin = world.angularVelocity(body);
    const glm::vec3 speed = world.velocity(body);
    // Torque over inertia is 5 / 0.2 = 25, so one step adds 25 * kStep of spin; the force adds 4 /
    // 2 * kStep of speed.
    expectNear(spin, {5 / inertia * kStep, 0, 0}, 1e-4f);
    expectNear(speed, {0, 0, 4 / 2.0f * kStep}, 1e-5f);

    // If force or torque were kept after the first step, both velocities would go on growing here.
    run(world, 5);
    expectNear(world.angularVelocity(body), spin, 1e-5f);
    expectNear(world.velocity(body), speed, 1e-5f);
}

TEST(BodyMotion, MoveKinematicArrivesWithDerivedVelocityWhileTeleportHasNone) {
    PhysicsWorld world;
    const BodyId knife =
        world.createBody(boxBody({0, 0, 0}, {0.5f, 0.1f, 0.1f}, MotionType::kinematicBody));

    world.moveKinematic(knife, {{0.1f, 0, 0}});
    world.step(kStep);
    expectNear(world.pose(knife).position, {0.1f, 0, 0}, 1e-6f);
    // The velocity is the distance moved divided by the step time, so contacts can see how fast
    // the knife travels.
    expectNear(world.velocity(knife), {0.1f / kStep, 0, 0}, 1e-3f);

    world.setPose(knife, {{5, 0, 0}});
    world.step(kStep);
    expectNear(world.pose(knife).position, {5, 0, 0}, 1e-6f);
    // The jump from 0.1 to 5 would give a huge velocity if a teleport were treated as a move.
    expectNear(world.velocity(knife), glm::vec3(0.0f), 1e-6f);
}

// The world works out the velocity of kinematic bodies from their moves, and only theirs, in
// whatever way a body became kinematic or dynamic between steps, as other bodies come and go,
// and after standing still parked; a step without a move leaves none.
TEST(BodyMotion, OnlyKinematicBodiesTakeTheVelocityOfTheirMovesHoweverTheyBecameSo) {
    enum class Change {
        none, madeKinematic, enabled, refiled, othersComeAndGo, madeDynamic, stillParked
    };
    for (Change change : {Change::none, Change::madeKinematic, Change::enabled, Change::refiled,
                          Change::othersComeAndGo, Change::madeDynamic, Change::stillParked}) {
        SCOPED_TRACE(static_cast<int>(change));
        PhysicsWorld world;
        const BodyId other = world.createBody(sphereBody({10, 0, 0}));
        BodyDesc desc = boxBody({0, 0, 0}, {0.5f, 0.1f, 0.1f}, MotionType::kinematicBody);
        if (change == Change::madeKinematic) desc.motion = MotionType::dynamicBody;
        if (change == Change::madeDynamic) desc.motion = MotionType::kinematicBody;
        // Only the enabled case starts out of play, so that it joins as a kinematic body between
        // steps.
        desc.enabled = change != Change::enabled;
        desc.useGravity = false;
        const BodyId knife = world.createBody(desc);
        run(world, 3);
        switch (change) {
            case Change::none: break;
            case Change::madeKinematic: world.setKinematic(knife, true); break;
            case Change::enabled: world.setEnabled(knife, true); break;
            // Becoming a trigger changes how the body is filed in the world, which must not drop
            // it from the velocity tracking.
            case Change::refiled: world.setTrigger(knife, true); break;
            case Change::othersComeAndGo:
                world.destroyBody(other);
                world.createBody(sphereBody({-10, 0, 0}));
                break;
            case Change::madeDynamic: world.setKinematic(knife, false); break;
            case Change::stillParked:
                // It stays disabled during the move below, which must still give it a velocity.
                world.setEnabled(knife, false);  // out of play, but still filed
                run(world, 3);
                break;
        }
        // A dynamic body keeps the velocity it was given; were it still treated as kinematic, the
        // steps without a move would reset it to zero.
        if (change == Change::madeDynamic) {
            world.setVelocity(knife, {0, 0, 1});
            run(world, 3);
            expectNear(world.velocity(knife), {0, 0, 1}, 1e-5f);
            continue;
        }
        const glm::vec3 from = world.pose(knife).position;
        world.moveKinematic(knife, {from + glm::vec3(0.1f, 0, 0)});
        world.step(kStep);
        expectNear(world.velocity(knife), {0.1f / kStep, 0, 0}, 1e-3f);
        // No new target was set, so the velocity of the previous move must not linger.
        world.step(kStep);
        expectNear(world.velocity(knife), glm::vec3(0.0f), 1e-6f);
    }
}

TEST(BodyMotion, GravityCanBeSwitchedPerBody) {
    PhysicsWorld world;
    BodyDesc desc = sphereBody({0, 0, 0});
    desc.useGravity = false;
    const BodyId floating = world.createBody(desc);
    const BodyId falling = world.createBody(sphereBody({5, 0, 0}));

    run(world, 10);
    // Exact equality holds because nothing at all acts on the floating body.
    EXPECT_EQ(world.pose(floating).position.y, 0.0f);
    EXPECT_LT(world.pose(falling).position.y, -0.1f);

    world.setUseGravity(floating, true);
    world.setUseGravity(falling, false);
    // Switching gravity off stops the acceleration but keeps the speed gained so far, so this
    // value must hold through the next ten steps.
    const float fallingSpeed = world.velocity(falling).y;
    run(world, 10);
    EXPECT_LT(world.velocity(floating).y, -1.0f);
    EXPECT_EQ(world.velocity(falling).y, fallingSpeed);
}

TEST(BodyMotion, StaticAndKinematicBodiesIgnoreImpulsesAndVelocities) {
    PhysicsWorld world;
    for (const MotionType motion : {MotionType::staticBody, MotionType::kinematicBody}) {
        // The body from the first pass is still in the world at the same spot, so the overlap must
        // not push either of them away.
        const BodyId body = world.createBody(sphereBody({0, 0, 0}, 0.25f, motion));
        world.applyImpulse(body, {0, 10, 0});
        world.setVelocity(body, {3, 0, 0});
        world.step(kStep);
        expectNear(world.pose(body).position, glm::vec3(0.0f), 0.0f);
    }
}

TEST(BodyMotion, ReshapedCapsuleRestsOnItsNewRadius) {
    PhysicsWorld world;
    // The top of the floor lies at -0.5 + 0.5 = 0, so a resting body's centre height is its extent
    // below the centre.
    world.createBody(boxBody({0, -0.5f, 0}, {5, 0.5f, 5}));
    // Lying along x, the capsule rests at the height of its radius, 0.25.
    const BodyId part = world.createBody(capsuleBody({0, 1, 0}, 0.25f, 1.0f, Axis::x));
    run(world, 100);
    ASSERT_NEAR(world.pose(part).position.y, 0.25f, 0.02f);

    // The part has already settled, so the new shape must let it drop from 0.25 to 0.1 instead of
    // leaving it hanging.
    world.setShape(part, 0, ShapeDesc{CapsuleShape{0.1f, 1.0f, Axis::x}});
    run(world, 100);

    EXPECT_NEAR(world.pose(part).position.y, 0.1f, 0.02f);
    EXPECT_NEAR(world.bounds(part).size().y, 0.2f, 0.02f);
}

TEST(BodyMotion, HeavierBodyOfSameShapeTakesLessFromTheSameImpulse) {
    PhysicsWorld world;
    BodyDesc desc = sphereBody({0, 0, 0});
    desc.useGravity = false;
    const BodyId body = world.createBody(desc);
    // The mass changes after creation, so the impulse must use the new value: 8 / 4 = 2.
    world.setMass(body, 4.0f);

    world.applyImpulse(body, {8, 0, 0});

    EXPECT_FLOAT_EQ(world.velocity(body).x, 2.0f);
    EXPECT_FLOAT_EQ(world.mass(body), 4.0f);
}

}  // namespace
}  // namespace pm::platform
