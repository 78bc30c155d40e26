#include <gtest/gtest.h>

#include "PhysicsTestBodies.h"

namespace pm::platform {
namespace {

using namespace testing;

struct TunnelCase {
    const char* name;
    ShapeDesc shape;
    float speed;
};

class FastSmallBody : public ::testing::TestWithParam<TunnelCase> {
  protected:
    // Shoots the body at a thin wall and tells where it ends up along the shot.
    static float finalZ(bool continuous) {
        PhysicsWorld world;
        world.createBody(boxBody({0, 0, 3}, {3, 3, 0.03f}));
        BodyDesc desc;
        desc.shapes = {GetParam().shape};
        desc.useGravity = false;
        desc.continuous.enabled = continuous;
        const BodyId body = world.createBody(desc);
        world.setVelocity(body, {0, 0, GetParam().speed});
        run(world, 30);
        return world.pose(body).position.z;
    }
};

TEST_P(FastSmallBody, StaysInFrontOfAThinWallWithContinuousCollision) {
    EXPECT_LT(finalZ(true), 3.0f);
}

TEST_P(FastSmallBody, WouldPassThroughTheWallWithout) {
    // Shows that the case really tunnels, so the test above proves something.
    EXPECT_GT(finalZ(false), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FastSmallBody,
    ::testing::Values(
        TunnelCase{"capsuleAlongShot", ShapeDesc{CapsuleShape{0.05f, 0.3f, Axis::z}}, 40.0f},
        TunnelCase{"capsuleAcrossShot", ShapeDesc{CapsuleShape{0.05f, 0.3f, Axis::x}}, 40.0f},
        TunnelCase{"capsuleVeryFast", ShapeDesc{CapsuleShape{0.1f, 0.5f, Axis::y}}, 150.0f},
        TunnelCase{"sphere", ShapeDesc{SphereShape{0.05f}}, 40.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContinuousCollision, SweptSphereFollowsAResizedShape) {
    PhysicsWorld world;
    world.createBody(boxBody({0, 0, 3}, {3, 3, 0.03f}));
    BodyDesc desc = capsuleBody({0, 0, 0}, 0.5f, 2.0f, Axis::z);
    desc.useGravity = false;
    desc.continuous.enabled = true;
    const BodyId body = world.createBody(desc);
    // Shrunk after creation, as a pooled part is: the sweep must shrink with it.
    world.setShape(body, 0, ShapeDesc{CapsuleShape{0.05f, 0.3f, Axis::z}});
    world.setVelocity(body, {0, 0, 40.0f});

    run(world, 30);

    EXPECT_LT(world.pose(body).position.z, 3.0f);
}

TEST(ContinuousCollision, AFastBodyIsSlowedToReachTheWallInTheStepItWouldPassIt) {
    // A swept body gets contacts ahead of it, so the solver cuts its speed to what carries it
    // up to the wall; clamping the move alone would leave it pressing on at full speed.
    PhysicsWorld world;
    world.createBody(boxBody({0, 0, 3}, {3, 3, 0.03f}));
    BodyDesc desc;
    desc.shapes = {ShapeDesc{SphereShape{0.05f}}};
    desc.useGravity = false;
    desc.continuous.enabled = true;
    const BodyId body = world.createBody(desc);
    world.setVelocity(body, {0, 0, 40.0f});

    // 0.8 a step: the fourth would carry it from 2.4 to 3.2, through the wall at 2.97.
    run(world, 3);
    const float before = world.pose(body).position.z;
    run(world, 1);
    const float after = world.pose(body).position.z;

    EXPECT_LT(after, 3.0f);
    EXPECT_NEAR(world.velocity(body).z, (after - before) / kStep, 1.0f);
}

}  // namespace
}  // namespace pm::platform
