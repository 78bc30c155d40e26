/*
 * Checks the axis-aligned world-space box that PhysicsWorld reports for a body against boxes
 * worked out by hand. A table of shapes and poses is run for static and dynamic bodies alike,
 * covering boxes, capsules, spheres, offsets, turns and a body with two shapes. A separate test
 * moves, turns and reshapes an existing body and expects its bounds to follow.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "PhysicsTestBodies.h"

namespace pm::platform {
namespace {

using namespace testing;

// Turns +z onto +x and +x onto -z.
const glm::quat kQuarterTurnY = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
// Turns +x onto +y, which stands a capsule along x upright.
const glm::quat kQuarterTurnZ = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));

struct BoundsCase {
    // Also becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<ShapeDesc> shapes;
    Pose pose;
    // Expected corners in world space, with the pose and shape offsets already applied.
    glm::vec3 min;
    glm::vec3 max;
};

class BodyBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(BodyBounds, MatchTheShapesWithoutMargin) {
    for (const MotionType motion : {MotionType::staticBody, MotionType::dynamicBody}) {
        PhysicsWorld world;
        BodyDesc desc;
        desc.motion = motion;
        desc.shapes = GetParam().shapes;
        desc.pose = GetParam().pose;
        const Bounds bounds = world.bounds(world.createBody(desc));
        for (int axis = 0; axis < 3; ++axis) {
            // The tolerance is tight enough that a collision margin of a few hundredths, added to
            // the shape, would fail the case.
            EXPECT_NEAR(bounds.min[axis], GetParam().min[axis], 1e-5f) << axis;
            EXPECT_NEAR(bounds.max[axis], GetParam().max[axis], 1e-5f) << axis;
        }
    }
}

// Box sizes are half extents: 0.5 around x = 1 spans 0.5 to 1.5. A capsule's length includes its
// caps, so length 1 reaches 0.5 each way, and length 0.4 with radius 0.5 is just a sphere. In
// offsetCapsuleZ the turn carries the offset from z = 1 to x = 1, and half the length, 1.5, gives
// -0.5 to 2.5. Two shapes give the box around both.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BodyBounds,
    ::testing::Values(
        BoundsCase{"box",
                   {ShapeDesc{BoxShape{{0.5f, 1, 1.5f}}}},
                   {{1, 2, 3}},
                   {0.5f, 1, 1.5f},
                   {1.5f, 3, 4.5f}},
        BoundsCase{"turnedBox",
                   {ShapeDesc{BoxShape{{1, 2, 3}}}},
                   {{0, 0, 0}, kQuarterTurnY},
                   {-3, -2, -1},
                   {3, 2, 1}},
        BoundsCase{
            "thinBox", {ShapeDesc{BoxShape{{3, 0.01f, 2}}}}, {}, {-3, -0.01f, -2}, {3, 0.01f, 2}},
        BoundsCase{"capsuleY",
                   {ShapeDesc{CapsuleShape{0.25f, 1, Axis::y}}},
                   {},
                   {-0.25f, -0.5f, -0.25f},
                   {0.25f, 0.5f, 0.25f}},
        BoundsCase{"capsuleXTurnedUp",
                   {ShapeDesc{CapsuleShape{0.25f, 2, Axis::x}}},
                   {{0, 0, 0}, kQuarterTurnZ},
                   {-0.25f, -1, -0.25f},
                   {0.25f, 1, 0.25f}},
        BoundsCase{"shortCapsuleIsASphere",
                   {ShapeDesc{CapsuleShape{0.5f, 0.4f, Axis::z}}},
                   {},
                   {-0.5f, -0.5f, -0.5f},
                   {0.5f, 0.5f, 0.5f}},
        BoundsCase{"offsetCapsuleZ",
                   {ShapeDesc{CapsuleShape{0.2f, 3, Axis::z}, {0, 0, 1}}},
                   {{0, 0, 0}, kQuarterTurnY},
                   {-0.5f, -0.2f, -0.2f},
                   {2.5f, 0.2f, 0.2f}},
        BoundsCase{"sphere",
                   {ShapeDesc{SphereShape{0.75f}}},
                   {{0, 1, 0}},
                   {-0.75f, 0.25f, -0.75f},
                   {0.75f, 1.75f, 0.75f}},
        BoundsCase{"twoShapes",
                   {ShapeDesc{SphereShape{0.5f}, {-2, 0, 0}},
                    ShapeDesc{BoxShape{{0.5f, 1, 0.5f}}, {2, 0, 0}}},
                   {{0, 10, 0}},
                   {-2.5f, 9, -0.5f},
                   {2.5f, 11, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BodyBounds, FollowTheBodyAndItsNewShape) {
    PhysicsWorld world;
    const BodyId body = world.createBody(boxBody({0, 0, 0}, {1, 1, 1}, MotionType::kinematicBody));

    world.setPose(body, {{5, 0, 0}, kQuarterTurnZ});
    // The new shape must take on the turn already set: half extents {2, 1, 1} become {1, 2, 1}, so
    // x starts at 5 - 1 = 4 and y ends at 2.
    world.setShape(body, 0, ShapeDesc{BoxShape{{2, 1, 1}}});

    const Bounds bounds = world.bounds(body);
    EXPECT_NEAR(bounds.min.x, 4.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.y, 2.0f, 1e-5f);
    // Without the turn the box would end at y = 1, so a point at 1.9 is inside only if the
    // rotation survived the reshape.
    EXPECT_TRUE(bounds.contains({5, 1.9f, 0}));
    EXPECT_FALSE(bounds.contains({5, 2.1f, 0}));
}

}  // namespace
}  // namespace pm::platform
