/*
 * Plays one busy scene twice, each time in a fresh world, and demands the same final poses down to
 * the last byte and the same events in the same order. playHeap works out its start values from
 * the loop index and uses no clock or random source, so a difference between the two runs points
 * at the stepping itself.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestBodies.h"

namespace pm::platform {
namespace {

using namespace testing;

// A small heap of capsules tumbling into a zone on a floor, with a freeze half-way, stepped
// a fixed number of times; returns everything a game could observe.
struct Outcome {
    std::vector<Pose> poses;
    std::vector<PhysicsEvent> events;
};

Outcome playHeap() {
    PhysicsWorld world;
    world.createBody(boxBody({0, -0.5f, 0}, {5, 0.5f, 5}));
    world.createBody(boxZone({0, 0.5f, 0}, {1.5f, 0.5f, 1.5f}));
    std::vector<BodyId> parts;
    for (int i = 0; i < 30; ++i) {
        BodyDesc desc = capsuleBody({0.3f * (i % 3), 1.0f + 0.6f * i, 0.2f * (i % 2)}, 0.15f, 0.6f);
        desc.pose.rotation = glm::angleAxis(0.37f * i, glm::normalize(glm::vec3(1, i % 4, 2)));
        desc.continuous.enabled = true;
        parts.push_back(world.createBody(desc));
    }
    Outcome outcome;
    for (int step = 0; step < 300; ++step) {
        // The ten parts that started lowest, at heights from 1.0 to 6.4, are frozen, which takes
        // them from under whatever still lies on them.
        if (step == 150) {
            for (int i = 0; i < 10; ++i) {
                world.setKinematic(parts[i], true);
                world.setDetectCollisions(parts[i], false);
            }
        }
        world.step(kStep);
        outcome.events.insert(outcome.events.end(), world.events().begin(), world.events().end());
    }
    for (BodyId part : parts) outcome.poses.push_back(world.pose(part));
    return outcome;
}

TEST(Determinism, SameStepsGiveTheSameWorldBitForBit) {
    const Outcome first = playHeap();
    const Outcome second = playHeap();

    ASSERT_EQ(first.poses.size(), second.poses.size());
    for (std::size_t i = 0; i < first.poses.size(); ++i) {
        // Stricter than comparing the numbers: 0.0 and -0.0 are equal as floats but differ in
        // their bytes.
        EXPECT_EQ(std::memcmp(&first.poses[i], &second.poses[i], sizeof(Pose)), 0) << i;
    }
    ASSERT_EQ(first.events.size(), second.events.size());
    for (std::size_t i = 0; i < first.events.size(); ++i) {
        EXPECT_EQ(first.events[i].type, second.events[i].type) << i;
        EXPECT_EQ(first.events[i].a, second.events[i].a) << i;
        EXPECT_EQ(first.events[i].b, second.events[i].b) << i;
    }
    // Two runs without a single event would agree as well.
    EXPECT_FALSE(first.events.empty());
}

}  // namespace
}  // namespace pm::platform
