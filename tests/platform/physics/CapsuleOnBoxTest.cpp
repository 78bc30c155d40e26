// Parts are capsules and the floors, walls and sheets they meet are boxes: the contacts the
// world makes for that pair must hold a part up, let it slide and tip as a real one would,
// and push out a part that starts deep inside a box.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestBodies.h"

namespace pm::platform {
namespace {

using namespace testing;

constexpr float kRadius = 0.1f;
constexpr float kLength = 0.6f;

// How far the capsule's core lies above the box's top face, along the face's normal.
float heightOverTop(PhysicsWorld& world, BodyId part, const Pose& box, float halfHeight) {
    const glm::vec3 up = box.rotation * glm::vec3(0, 1, 0);
    return glm::dot(world.pose(part).position - box.position, up) - halfHeight;
}

TEST(CapsuleOnBox, ALyingPartRestsOnItsRadiusWhereverItFalls) {
    struct Case {
        const char* name;
        Axis axis;
        glm::quat turn;  // of the part as it is dropped
    };
    const Case cases[] = {
        {"along x", Axis::x, glm::quat(1, 0, 0, 0)},
        {"along z", Axis::z, glm::quat(1, 0, 0, 0)},
        {"turned about the vertical", Axis::x, glm::angleAxis(0.7f, glm::vec3(0, 1, 0))},
        {"tilted a little", Axis::x, glm::angleAxis(0.15f, glm::vec3(0, 0, 1))},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        const Pose floor{{0, -0.5f, 0}, glm::quat(1, 0, 0, 0)};
        world.createBody(boxBody(floor.position, {3, 0.5f, 3}));
        BodyDesc desc = capsuleBody({0.4f, 0.5f, -0.3f}, kRadius, kLength, c.axis);
        desc.pose.rotation = c.turn;
        const BodyId part = world.createBody(desc);
        run(world, 150);
        EXPECT_NEAR(heightOverTop(world, part, floor, 0.5f), kRadius, 0.01f) << c.name;
        EXPECT_LT(glm::length(world.velocity(part)), 0.05f) << c.name;
        // It landed flat and stayed about where it fell.
        EXPECT_NEAR(world.pose(part).position.x, 0.4f, 0.1f) << c.name;
        EXPECT_NEAR(world.pose(part).position.z, -0.3f, 0.1f) << c.name;
    }
}

TEST(CapsuleOnBox, APartSlidesDownASteepBoxWithoutSinkingIntoIt) {
    PhysicsWorld world;
    const Pose ramp{{0, 0, 0}, glm::angleAxis(0.6f, glm::vec3(0, 0, 1))};  // falls towards -x
    BodyDesc rampDesc = boxBody(ramp.position, {2, 0.2f, 1});
    rampDesc.pose.rotation = ramp.rotation;
    rampDesc.friction = 0.1f;
    world.createBody(rampDesc);
    BodyDesc desc = capsuleBody(ramp.position + ramp.rotation * glm::vec3(0.5f, 0.35f, 0), kRadius,
                                kLength, Axis::z);
    desc.pose.rotation = ramp.rotation;
    desc.friction = 0.1f;
    const BodyId part = world.createBody(desc);
    const float startX = world.pose(part).position.x;
    float lowest = 1.0f;
    for (int i = 0; i < 25; ++i) {
        run(world, 1);
        lowest = std::min(lowest, heightOverTop(world, part, ramp, 0.2f));
    }
    EXPECT_LT(world.pose(part).position.x, startX - 0.1f);  // on its way down
    EXPECT_GT(lowest, kRadius - 0.02f);                     // and never through the face
}

TEST(CapsuleOnBox, APartLyingHalfOverAnEdgeTipsOffIt) {
    PhysicsWorld world;
    world.createBody(boxBody({0, -0.5f, 0}, {1, 0.5f, 1}));  // its top's edge at x = 1
    world.createBody(boxBody({0, -3.5f, 0}, {5, 0.5f, 5}));  // the ground far below
    const BodyId part = world.createBody(capsuleBody({1.15f, 0.2f, 0}, kRadius, kLength, Axis::x));
    run(world, 150);
    EXPECT_LT(world.pose(part).position.y, -2.0f);
}

TEST(CapsuleOnBox, APartStartingDeepInsideABoxIsPushedOut) {
    PhysicsWorld world;
    world.createBody(boxBody({0, -0.5f, 0}, {3, 0.5f, 3}));
    // Its core 5 cm under the top face.
    const BodyId part = world.createBody(capsuleBody({0, -0.05f, 0}, kRadius, kLength, Axis::x));
    run(world, 200);
    EXPECT_NEAR(world.pose(part).position.y, kRadius, 0.02f);
}

}  // namespace
}  // namespace pm::platform
