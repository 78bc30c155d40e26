#pragma once
// Turns the pairs that touch after each step into enter and exit events, by comparing them
// with the pairs that touched after the step before: exactly one enter when a pair begins
// to touch and one exit when it stops. Bodies leaving the world are dropped explicitly; their
// pairs end with exits that go out with the next step's events.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/BodyId.h"
#include "platform/physics/PhysicsEvent.h"

namespace pm::platform {

// One contact point between two bodies, as the narrowphase left it.
struct TouchSample {
    BodyId a;
    BodyId b;
    std::uint64_t userA = 0;
    std::uint64_t userB = 0;
    bool trigger = false;
    float distance = 0.0f;   // negative while the shapes overlap
    glm::vec3 point{0.0f};   // midway between the surfaces
    glm::vec3 normal{0.0f};  // on b, towards a
};

class ContactTracker {
  public:
    // A solid pair that touches stays touching while it is apart by no more than this, so
    // that a body at rest does not flicker in and out of contact as the solver nudges it.
    // Trigger pairs count only real overlap.
    static constexpr float kSolidContactKeep = 0.01f;

    void dropBody(BodyId body);
    // The body's solid pairs, first sampled in the next step, touched already: samples of
    // them were only not taken before.
    void adopt(BodyId body);

    void beginStep();
    // Samples may come in any order and repeat a pair; the deepest one counts, and of equally
    // deep ones the first.
    void addSample(TouchSample sample);
    void endStep();

    // The events of the last step, exits before enters, each in the order of their pairs.
    const std::vector<PhysicsEvent>& events() const { return events_; }
    std::size_t touchingPairs() const { return touchingCount_; }
    bool touching(BodyId a, BodyId b) const;

  private:
    // A pair that touched after the last step, or one first sampled in this step. Its
    // deepest sample of this step is kept as the samples come, so that a step costs a look-up
    // per sample and a look at each pair, and only the pairs that begin or end are sorted.
    struct Pair {
        std::uint64_t key = 0;
        BodyId a;
        BodyId b;
        std::uint64_t userA = 0;
        std::uint64_t userB = 0;
        bool trigger = false;
        bool touching = false;        // after the last step
        std::uint64_t sampledAt = 0;  // the step `deepest` belongs to
        TouchSample deepest;
    };
    struct Change {
        std::uint64_t key = 0;
        PhysicsEvent event;
    };
    static constexpr std::uint32_t kNoPair = ~std::uint32_t{0};

    static std::uint64_t keyOf(BodyId a, BodyId b);
    // The bodies and the kind of a pair, as the sample names them.
    static void takeBodies(Pair& pair, const TouchSample& sample);
    void noteExit(const Pair& pair);
    bool isAdopted(const Pair& pair) const;
    static PhysicsEvent eventFor(PhysicsEventType type, const Pair& pair,
                                 const TouchSample* sample);
    static void sortAndAppend(std::vector<Change>& changes, std::vector<PhysicsEvent>& out);

    // An index of pairs_ by key: open addressing with linear probing.
    std::size_t homeOf(std::uint64_t key) const;
    std::size_t slotOf(std::uint64_t key) const;  // where the key is, or the empty slot for it
    Pair* find(std::uint64_t key);
    const Pair* find(std::uint64_t key) const;
    void insert(const TouchSample& sample, std::uint64_t key);
    // Swaps the last pair into the place of the removed one.
    void remove(std::size_t position);
    void grow();

    std::vector<Pair> pairs_;
    std::vector<std::uint32_t> index_;  // positions in pairs_, kNoPair where empty
    std::size_t touchingCount_ = 0;
    std::uint64_t step_ = 1;
    std::vector<BodyId> dropped_;
    std::vector<BodyId> adopted_;
    std::vector<PhysicsEvent> events_;
    std::vector<Change> exits_;
    std::vector<Change> enters_;
};

}  // namespace pm::platform
