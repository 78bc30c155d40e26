#include <gtest/gtest.h>

#include "platform/physics/ContactTracker.h"

namespace pm::platform {
namespace {

using Type = PhysicsEventType;

const BodyId kA{1, 1};
const BodyId kB{2, 1};
const BodyId kC{3, 1};

TouchSample sample(BodyId a, BodyId b, float distance, bool trigger = false) {
    TouchSample s;
    s.a = a;
    s.b = b;
    s.userA = a.index * 10;
    s.userB = b.index * 10;
    s.trigger = trigger;
    s.distance = distance;
    return s;
}

// Runs one step with the given samples and returns its events.
std::vector<PhysicsEvent> stepWith(ContactTracker& tracker, std::vector<TouchSample> samples) {
    tracker.beginStep();
    for (const TouchSample& s : samples) tracker.addSample(s);
    tracker.endStep();
    return tracker.events();
}

TEST(ContactTracker, OneEnterWhileTouchingAndOneExitWhenItStops) {
    ContactTracker tracker;
    const auto first = stepWith(tracker, {sample(kA, kB, -0.01f, true)});
    const auto second = stepWith(tracker, {sample(kA, kB, -0.02f, true)});
    const auto third = stepWith(tracker, {});

    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, Type::triggerEnter);
    EXPECT_EQ(first[0].userA, 10u);
    EXPECT_EQ(first[0].userB, 20u);
    EXPECT_TRUE(second.empty());
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].type, Type::triggerExit);
}

struct DistanceCase {
    const char* name;
    bool trigger;
    float first;
    float second;
    bool touchingAfterFirst;
    bool touchingAfterSecond;
};

class TouchDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(TouchDistance, CountsOverlapAndKeepsRestingSolidContacts) {
    const DistanceCase& c = GetParam();
    ContactTracker tracker;
    stepWith(tracker, {sample(kA, kB, c.first, c.trigger)});
    EXPECT_EQ(tracker.touching(kA, kB), c.touchingAfterFirst);
    stepWith(tracker, {sample(kA, kB, c.second, c.trigger)});
    EXPECT_EQ(tracker.touching(kA, kB), c.touchingAfterSecond);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, TouchDistance,
    ::testing::Values(DistanceCase{"triggerAtZero", true, 0.0f, 0.0f, true, true},
                      DistanceCase{"triggerJustApart", true, -0.01f, 0.001f, true, false},
                      DistanceCase{"solidNeverOverlapping", false, 0.005f, 0.005f, false, false},
                      DistanceCase{"solidRestingJustApart", false, -0.001f, 0.005f, true, true},
                      DistanceCase{"solidLifted", false, -0.001f, 0.05f, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContactTracker, SeveralSamplesOfAPairMakeOneEventWithTheDeepestPoint) {
    ContactTracker tracker;
    TouchSample shallow = sample(kA, kB, -0.01f);
    shallow.point = {1, 0, 0};
    TouchSample deep = sample(kB, kA, -0.05f);  // the same pair seen the other way round
    deep.point = {2, 0, 0};
    deep.normal = {0, 1, 0};

    const auto events = stepWith(tracker, {shallow, deep, sample(kA, kB, 0.0f)});

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].a, kA);
    EXPECT_EQ(events[0].userA, 10u);
    EXPECT_EQ(events[0].point, glm::vec3(2, 0, 0));
    EXPECT_EQ(events[0].normal, glm::vec3(0, -1, 0));
}

TEST(ContactTracker, DroppedBodyExitsAtTheNextStepAndCanEnterAgain) {
    ContactTracker tracker;
    stepWith(tracker, {sample(kA, kB, -0.1f, true), sample(kB, kC, -0.1f, true)});

    tracker.dropBody(kB);
    EXPECT_FALSE(tracker.touching(kA, kB));
    const auto events = stepWith(tracker, {sample(kA, kB, -0.1f, true)});

    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::triggerExit);
    EXPECT_EQ(events[1].type, Type::triggerExit);
    EXPECT_EQ(events[2].type, Type::triggerEnter);
    EXPECT_TRUE(events[2].involves(kA) && events[2].involves(kB));
}

TEST(ContactTracker, ExitsComeBeforeEntersWithinAStep) {
    ContactTracker tracker;
    stepWith(tracker, {sample(kB, kC, -0.1f, true)});

    const auto events = stepWith(tracker, {sample(kA, kB, -0.1f, true)});

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::triggerExit);
    EXPECT_EQ(events[1].type, Type::triggerEnter);
}

TEST(ContactTracker, PairThatTurnsIntoATriggerPairIsANewPair) {
    ContactTracker tracker;
    stepWith(tracker, {sample(kA, kB, -0.1f, false)});

    const auto events = stepWith(tracker, {sample(kA, kB, -0.1f, true)});

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::collisionExit);
    EXPECT_EQ(events[1].type, Type::triggerEnter);
}

TEST(ContactTracker, ReusedSlotIsNotTakenForTheOldBody) {
    ContactTracker tracker;
    stepWith(tracker, {sample(kA, kB, -0.1f, true)});
    const BodyId reborn{kB.index, kB.generation + 1};

    const auto events = stepWith(tracker, {sample(kA, reborn, -0.1f, true)});

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::triggerExit);
    EXPECT_EQ(events[0].b, kB);
    EXPECT_EQ(events[1].type, Type::triggerEnter);
    EXPECT_EQ(events[1].b, reborn);
}

}  // namespace
}  // namespace pm::platform
