#pragma once
// Turns the pairs that touch after each step into enter and exit events, by comparing them
// with the pairs that touched after the step before: exactly one enter when a pair begins
// to touch and one exit when it stops. Bodies leaving the world are dropped explicitly; their
// pairs end with exits that go out with the next step's events.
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

    void beginStep();
    // Samples may come in any order and repeat a pair; the deepest one counts.
    void addSample(TouchSample sample);
    void endStep();

    // The events of the last step, exits before enters.
    const std::vector<PhysicsEvent>& events() const { return events_; }
    std::size_t touchingPairs() const { return touching_.size(); }
    bool touching(BodyId a, BodyId b) const;

  private:
    struct Touch {
        std::uint64_t key = 0;
        BodyId a;
        BodyId b;
        std::uint64_t userA = 0;
        std::uint64_t userB = 0;
        bool trigger = false;
    };
    struct Sample {
        std::uint64_t key = 0;
        TouchSample touch;
    };

    static std::uint64_t keyOf(BodyId a, BodyId b);
    static void emit(std::vector<PhysicsEvent>& out, PhysicsEventType type, const Touch& touch,
                     const TouchSample* sample);
    void mergeSamples();

    std::vector<Touch> touching_;  // sorted by key
    std::vector<Sample> samples_;
    std::vector<BodyId> dropped_;
    std::vector<PhysicsEvent> events_;
    std::vector<PhysicsEvent> enters_;
    std::vector<Touch> next_;
};

}  // namespace pm::platform
