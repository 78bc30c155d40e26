/*
 * Feeds hand-made touch samples straight into a ContactTracker, with no world behind it, and
 * checks the enter and exit events it makes of them. A step is beginStep, one addSample per
 * sample, endStep and then events(); pairs that touch are remembered from one step to the next,
 * and dropBody is called between steps. The first tests take the rules one at a time. PlainTracker
 * then states the same rules with ordered maps, and the last test gives both the same long random
 * run and compares their events, order included.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

#include "platform/physics/ContactTracker.h"

namespace pm::platform {
namespace {

using Type = PhysicsEventType;

const BodyId kA{1, 1};
const BodyId kB{2, 1};
const BodyId kC{3, 1};

// A negative distance means overlap. The user values are ten times the index, 10 for kA and 20 for
// kB, so an event that mixed up its two sides would show it.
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

// A pair begins to touch at a distance of zero or less. Once begun, a solid pair is kept through a
// small gap and a trigger pair is not: at 0.005 the solid pair that overlapped by 0.001 before
// still touches, while the one that was at 0.005 from the start does not.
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

    // The last sample is shallower, so coming last must not matter. The deep one has kB as a; the
    // event puts the lower index first, which turns the normal from (0, 1, 0) to (0, -1, 0).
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
    // Both pairs of kB end, though one of them is sampled again in this very step: the drop cuts
    // the touch, so the sample begins a fresh one. touching() changes at once, while the exits
    // wait for this step.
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

    // The new pair has the lower indices, so order by pair would put it first; the exit must still
    // lead.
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
    // The same slot with the next generation. A comparison by index alone would see the old pair
    // go on and tell nothing.
    const BodyId reborn{kB.index, kB.generation + 1};

    const auto events = stepWith(tracker, {sample(kA, reborn, -0.1f, true)});

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::triggerExit);
    EXPECT_EQ(events[0].b, kB);
    EXPECT_EQ(events[1].type, Type::triggerEnter);
    EXPECT_EQ(events[1].b, reborn);
}

TEST(ContactTracker, OfEquallyDeepSamplesTheFirstGivesThePoint) {
    ContactTracker tracker;
    TouchSample first = sample(kA, kB, -0.02f);
    first.point = {1, 0, 0};
    TouchSample second = sample(kA, kB, -0.02f);
    second.point = {2, 0, 0};

    const auto events = stepWith(tracker, {first, second});

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].point, glm::vec3(1, 0, 0));
}

// The rules written out plainly, for comparison over long runs: pairs kept in a map by key,
// every step's samples grouped per pair and merged with the pairs that touched before.
class PlainTracker {
  public:
    std::vector<PhysicsEvent> step(const std::vector<BodyId>& dropped,
                                   const std::vector<TouchSample>& samples) {
        std::vector<PhysicsEvent> events;
        // Pairs of dropped bodies end first, ahead of the step's other exits. As they leave the
        // map here, a sample on the same key further down finds nothing before it and begins anew.
        for (auto it = touching_.begin(); it != touching_.end();) {
            const TouchSample& t = it->second;
            const bool gone = std::find(dropped.begin(), dropped.end(), t.a) != dropped.end() ||
                              std::find(dropped.begin(), dropped.end(), t.b) != dropped.end();
            if (!gone) {
                ++it;
                continue;
            }
            events.push_back(eventOf(exitOf(t), t));
            it = touching_.erase(it);
        }
        std::map<std::uint64_t, TouchSample> deepest;
        // Taken by value, since it may be turned round to give a the lower index. The users and
        // the normal turn with it, and both views of a pair then share one key.
        for (TouchSample s : samples) {
            if (s.a.index > s.b.index) {
                std::swap(s.a, s.b);
                std::swap(s.userA, s.userB);
                s.normal = -s.normal;
            }
            auto [it, added] = deepest.emplace(keyOf(s), s);
            if (!added && s.distance < it->second.distance) it->second = s;
        }
        std::vector<PhysicsEvent> enters;
        std::map<std::uint64_t, TouchSample> next;
        // The keys of the pairs touching before and of those sampled now, without doubles and in
        // rising order. Exits and enters are each told in this order.
        std::map<std::uint64_t, bool> keys;
        for (const auto& [key, t] : touching_) keys[key] = true;
        for (const auto& [key, s] : deepest) keys[key] = true;
        for (const auto& [key, unused] : keys) {
            const auto before = touching_.find(key);
            const auto now = deepest.find(key);
            const TouchSample* old = before == touching_.end() ? nullptr : &before->second;
            const TouchSample* s = now == deepest.end() ? nullptr : &now->second;
            // The key holds the indices alone, so a reused slot lands on the old pair's key.
            // Comparing the whole ids tells the two apart, and one key can then give both an exit
            // and an enter.
            const bool same =
                old && s && old->trigger == s->trigger && old->a == s->a && old->b == s->b;
            const bool touchingNow =
                s &&
                s->distance <= (same && !s->trigger ? ContactTracker::kSolidContactKeep : 0.0f);
            if (old && !(touchingNow && same)) events.push_back(eventOf(exitOf(*old), *old));
            if (touchingNow) {
                if (!same) {
                    const auto type = s->trigger ? Type::triggerEnter : Type::collisionEnter;
                    PhysicsEvent enter = eventOf(type, *s);
                    if (type == Type::collisionEnter) {
                        enter.point = s->point;
                        enter.normal = s->normal;
                    }
                    enters.push_back(enter);
                }
                // A pair that goes on keeps its first sample, so its exit is told with the ids and
                // users of its enter.
                next[key] = same ? *old : *s;
            }
        }
        // Enters are held back until now so that every exit of the step comes before them.
        events.insert(events.end(), enters.begin(), enters.end());
        touching_ = std::move(next);
        return events;
    }
    std::size_t touchingPairs() const { return touching_.size(); }

  private:
    static std::uint64_t keyOf(const TouchSample& s) {
        // The index must be widened before a shift by 32. Indices 1 and 2 give 4294967298, and
        // pairs sort by a first, then by b.
        return (std::uint64_t{s.a.index} << 32) | s.b.index;
    }
    static Type exitOf(const TouchSample& t) {
        return t.trigger ? Type::triggerExit : Type::collisionExit;
    }
    static PhysicsEvent eventOf(Type type, const TouchSample& t) {
        PhysicsEvent e;
        e.type = type;
        e.a = t.a;
        e.b = t.b;
        e.userA = t.userA;
        e.userB = t.userB;
        return e;
    }
    std::map<std::uint64_t, TouchSample> touching_;
};

// Many bodies, pairs that begin, rest, flicker and end, seen either way round and several
// times a step, bodies dropped and their slots reused: the tracker tells every step the same
// story as the plain rules, in the same order.
TEST(ContactTracker, LongRunMatchesThePlainRules) {
    constexpr std::uint32_t kBodies = 48;
    std::mt19937 random(20261225u);  // its sequence is fixed by the standard
    auto below = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
    std::vector<BodyId> bodies;
    for (std::uint32_t i = 0; i < kBodies; ++i) bodies.push_back({i + 1, 1});
    const float distances[] = {-0.05f, -0.001f, 0.0f, 0.005f, 0.02f};

    ContactTracker tracker;
    PlainTracker plain;
    for (int step = 0; step < 400; ++step) {
        std::vector<BodyId> dropped;
        if (below(4) == 0) {
            // A reference, so that the raised generation stays in the list. The old id is recorded
            // and dropped before that; this step's samples already speak of the new body.
            BodyId& gone = bodies[below(kBodies)];
            dropped.push_back(gone);
            tracker.dropBody(gone);
            ++gone.generation;
        }
        std::vector<TouchSample> samples;
        const std::uint32_t count = below(120);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t a = below(kBodies);
            // From 1 to 47 places after a, wrapping round, so never a itself.
            const std::uint32_t b = (a + 1 + below(kBodies - 1)) % kBodies;
            // Mostly near neighbours, so that pairs come back step after step.
            const std::uint32_t near = (a + 1 + below(3)) % kBodies;
            // About two in three samples go to the near body. The trigger flag is worked out from
            // the bodies, so a near pair mostly keeps its kind between steps, but one in fifty
            // would-be trigger samples is made solid, which can turn the pair into the other kind.
            TouchSample s = sample(bodies[a], bodies[below(3) == 0 ? b : near], distances[below(5)],
                                   (a + near) % 5 == 0 && below(50) != 0);
            // Step and sample number go into the point and the normal, so taking the wrong one of
            // several equally deep samples would show.
            s.point = {float(step), float(i), 0.0f};
            s.normal = {0.0f, 1.0f, float(i)};
            samples.push_back(s);
        }

        tracker.beginStep();
        for (const TouchSample& s : samples) tracker.addSample(s);
        tracker.endStep();
        const std::vector<PhysicsEvent> expected = plain.step(dropped, samples);

        const std::vector<PhysicsEvent>& events = tracker.events();
        ASSERT_EQ(events.size(), expected.size()) << "step " << step;
        for (std::size_t i = 0; i < events.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "step " << step << " event " << i);
            EXPECT_EQ(events[i].type, expected[i].type);
            EXPECT_EQ(events[i].a, expected[i].a);
            EXPECT_EQ(events[i].b, expected[i].b);
            EXPECT_EQ(events[i].userA, expected[i].userA);
            EXPECT_EQ(events[i].userB, expected[i].userB);
            EXPECT_EQ(events[i].point, expected[i].point);
            EXPECT_EQ(events[i].normal, expected[i].normal);
        }
        // Catches a difference in what is remembered that has not yet led to an event.
        ASSERT_EQ(tracker.touchingPairs(), plain.touchingPairs()) << "step " << step;
    }
}

}  // namespace
}  // namespace pm::platform
