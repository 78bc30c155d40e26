// Bodies destroyed together leave the world at the end of the bulk removal; the ones that
// stay must go on exactly as if their neighbours had left one at a time: woken when what held
// them up went, still resting on and meeting what stayed, and found by rays and new bodies.
#include <gtest/gtest.h>

#include "PhysicsTestBodies.h"

namespace pm::platform {
namespace {

using namespace testing;
using Type = PhysicsEventType;

struct Heap {
    BodyId floor;
    BodyId shelf;    // goes; a ball sleeps on it
    BodyId onShelf;  // stays, and must fall when the shelf goes
    BodyId resting;  // stays on the floor the whole time
    std::vector<BodyId> crowd;  // go
};

Heap buildHeap(PhysicsWorld& world, int crowd) {
    Heap heap;
    heap.floor = world.createBody(boxBody({0, -0.5f, 0}, {40, 0.5f, 40}));
    heap.shelf = world.createBody(boxBody({-10, 2.0f, 0}, {1, 0.1f, 1}));
    heap.onShelf = world.createBody(sphereBody({-10, 2.6f, 0}, 0.5f));
    heap.resting = world.createBody(sphereBody({10, 0.5f, 0}, 0.5f));
    for (int i = 0; i < crowd; ++i) {
        const float x = -6.0f + 0.6f * static_cast<float>(i % 20);
        const float z = -6.0f + 0.6f * static_cast<float>(i / 20);
        heap.crowd.push_back(world.createBody(sphereBody({x, 0.25f, z}, 0.25f)));
    }
    return heap;
}

// Cases: a few leaving, and most of the world.
class BulkRemoval : public ::testing::TestWithParam<int> {};

TEST_P(BulkRemoval, WhatStaysIsWokenWhereItLostItsSupportAndKeepsMeetingWhatStayed) {
    PhysicsWorld world;
    Heap heap = buildHeap(world, GetParam());
    run(world, 300);
    ASSERT_TRUE(world.isSleeping(heap.onShelf));
    ASSERT_TRUE(world.touching(heap.floor, heap.resting));

    world.beginBulkRemoval();
    world.destroyBody(heap.shelf);
    world.destroyBody(heap.shelf);  // twice is still once
    for (BodyId id : heap.crowd) world.destroyBody(id);
    world.endBulkRemoval();

    EXPECT_EQ(world.bodyCount(), 3u);
    EXPECT_FALSE(world.isValid(heap.shelf));
    for (BodyId id : heap.crowd) EXPECT_FALSE(world.isValid(id));
    EXPECT_FALSE(world.isSleeping(heap.onShelf));

    const BodyId dropped = world.createBody(sphereBody({10, 3.0f, 0}, 0.5f));
    const auto events = run(world, 150);
    // Nothing holds the ball from the shelf up but the floor now.
    EXPECT_NEAR(world.pose(heap.onShelf).position.y, 0.5f, 0.05f);
    EXPECT_EQ(countEvents(events, Type::collisionEnter, heap.floor, heap.onShelf), 1);
    // The one at rest stayed touching: no second entry.
    EXPECT_TRUE(world.touching(heap.floor, heap.resting));
    EXPECT_EQ(countEvents(events, Type::collisionEnter, heap.floor, heap.resting), 0);
    // A body made afterwards lands on one that stayed. Balanced on top of a ball, it may lift
    // off and land again by a hair as it settles; what counts is that the pair is found.
    EXPECT_GE(countEvents(events, Type::collisionEnter, dropped, heap.resting), 1);
    EXPECT_GT(world.pose(dropped).position.y, 1.2f);

    const auto hit = world.rayCast({10, 10, 0}, {0, -1, 0}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, dropped);
    EXPECT_FALSE(world.rayCast({-3, 10, -3}, {0, -1, 0}, 9.8f));  // the crowd is gone
}

INSTANTIATE_TEST_SUITE_P(Sizes, BulkRemoval, ::testing::Values(4, 200));

TEST(BulkRemovalEmpty, EverythingGoingLeavesAWorldThatWorksAsNew) {
    PhysicsWorld world;
    Heap heap = buildHeap(world, 100);
    run(world, 50);
    world.beginBulkRemoval();
    for (BodyId id : {heap.floor, heap.shelf, heap.onShelf, heap.resting}) world.destroyBody(id);
    for (BodyId id : heap.crowd) world.destroyBody(id);
    world.endBulkRemoval();
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_EQ(world.candidatePairs(), 0u);

    const BodyId floor = world.createBody(boxBody({0, -0.5f, 0}, {5, 0.5f, 5}));
    const BodyId ball = world.createBody(sphereBody({0, 2, 0}, 0.5f));
    const auto events = run(world, 100);
    EXPECT_EQ(countEvents(events, Type::collisionEnter, floor, ball), 1);
    EXPECT_NEAR(world.pose(ball).position.y, 0.5f, 0.05f);
    // Rays meet only the new bodies.
    const auto hit = world.rayCast({0, 10, 0}, {0, -1, 0}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, ball);
    EXPECT_FALSE(world.rayCast({-10, 10, 0}, {0, -1, 0}, 9.0f));  // where the shelf was
}

}  // namespace
}  // namespace pm::platform
