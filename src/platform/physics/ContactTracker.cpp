#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace pm::platform {

std::uint64_t ContactTracker::keyOf(BodyId a, BodyId b) {
    return (std::uint64_t{a.index} << 32) | b.index;
}

void ContactTracker::dropBody(BodyId body) {
    dropped_.push_back(body);
}

void ContactTracker::beginStep() {
    events_.clear();
    samples_.clear();
    if (dropped_.empty()) return;
    std::sort(dropped_.begin(), dropped_.end(),
              [](BodyId l, BodyId r) { return l.toBits() < r.toBits(); });
    auto isDropped = [&](BodyId id) {
        return std::binary_search(dropped_.begin(), dropped_.end(), id,
                                  [](BodyId l, BodyId r) { return l.toBits() < r.toBits(); });
    };
    std::erase_if(touching_, [&](const Touch& touch) {
        if (!isDropped(touch.a) && !isDropped(touch.b)) return false;
        emit(events_,
             touch.trigger ? PhysicsEventType::triggerExit : PhysicsEventType::collisionExit, touch,
             nullptr);
        return true;
    });
    dropped_.clear();
}

void ContactTracker::addSample(TouchSample sample) {
    if (sample.a.index > sample.b.index) {
        std::swap(sample.a, sample.b);
        std::swap(sample.userA, sample.userB);
        // Seen from the other body the normal turns round.
        sample.normal = -sample.normal;
    }
    samples_.push_back({keyOf(sample.a, sample.b), sample});
}

void ContactTracker::mergeSamples() {
    std::sort(samples_.begin(), samples_.end(), [](const Sample& l, const Sample& r) {
        return l.key != r.key ? l.key < r.key : l.touch.distance < r.touch.distance;
    });
    // The first of each run is the deepest.
    samples_.erase(std::unique(samples_.begin(), samples_.end(),
                               [](const Sample& l, const Sample& r) { return l.key == r.key; }),
                   samples_.end());
}

void ContactTracker::endStep() {
    mergeSamples();
    next_.clear();
    enters_.clear();

    auto before = touching_.begin();
    auto now = samples_.begin();
    while (before != touching_.end() || now != samples_.end()) {
        const bool hasBefore =
            before != touching_.end() && (now == samples_.end() || before->key <= now->key);
        const bool hasNow =
            now != samples_.end() && (before == touching_.end() || now->key <= before->key);
        const Touch* old = hasBefore ? &*before : nullptr;
        const TouchSample* sample = hasNow ? &now->touch : nullptr;
        // A pair that turned from solid to trigger (or whose slot was reused) is a new pair.
        const bool samePair = old && sample && old->trigger == sample->trigger &&
                              old->a == sample->a && old->b == sample->b;

        bool touchingNow = false;
        if (sample) {
            const float keep = samePair && !sample->trigger ? kSolidContactKeep : 0.0f;
            touchingNow = sample->distance <= keep;
        }
        if (old && !(touchingNow && samePair)) {
            emit(events_,
                 old->trigger ? PhysicsEventType::triggerExit : PhysicsEventType::collisionExit,
                 *old, nullptr);
        }
        if (touchingNow) {
            const Touch touch{now->key,      sample->a,     sample->b,
                              sample->userA, sample->userB, sample->trigger};
            if (!samePair) {
                emit(enters_,
                     sample->trigger ? PhysicsEventType::triggerEnter
                                     : PhysicsEventType::collisionEnter,
                     touch, sample);
            }
            next_.push_back(touch);
        }
        if (hasBefore) ++before;
        if (hasNow) ++now;
    }
    events_.insert(events_.end(), enters_.begin(), enters_.end());
    touching_.swap(next_);
}

void ContactTracker::emit(std::vector<PhysicsEvent>& out, PhysicsEventType type, const Touch& touch,
                          const TouchSample* sample) {
    PhysicsEvent event;
    event.type = type;
    event.a = touch.a;
    event.b = touch.b;
    event.userA = touch.userA;
    event.userB = touch.userB;
    if (sample && type == PhysicsEventType::collisionEnter) {
        event.point = sample->point;
        event.normal = sample->normal;
    }
    out.push_back(event);
}

bool ContactTracker::touching(BodyId a, BodyId b) const {
    // Dropped bodies touch nothing any more, though their exits wait for the next step.
    if (std::find(dropped_.begin(), dropped_.end(), a) != dropped_.end()) return false;
    if (std::find(dropped_.begin(), dropped_.end(), b) != dropped_.end()) return false;
    if (a.index > b.index) std::swap(a, b);
    const std::uint64_t key = keyOf(a, b);
    const auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                                     [](const Touch& t, std::uint64_t k) { return t.key < k; });
    return it != touching_.end() && it->key == key && it->a == a && it->b == b;
}

}  // namespace pm::platform
