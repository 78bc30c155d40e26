/*
 * Turns the contact samples of each physics step into enter and exit events. A step runs
 * beginStep(), then addSample() for its contacts, then endStep(), which compares each pair's
 * deepest sample with what the pair was before. Pairs lie densely in pairs_, and index_ is an
 * open-addressing hash table of positions in it, so the two must change together. The step's
 * events are the exits of dropped bodies, then other exits, then enters.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace pm::platform {

namespace {

// Sorting and binary search over dropped_ must use this same order.
bool earlier(BodyId l, BodyId r) {
    return l.toBits() < r.toBits();
}

}  // namespace

// Expects the lower index first, so that a pair has one key whichever way round it is reported.
// Generations are left out, so a body in a reused slot finds the old pair, and callers must
// compare the full handles.
std::uint64_t ContactTracker::keyOf(BodyId a, BodyId b) {
    return (std::uint64_t{a.index} << 32) | b.index;
}

void ContactTracker::dropBody(BodyId body) {
    dropped_.push_back(body);
}

void ContactTracker::adopt(BodyId body) {
    adopted_.push_back(body);
}

void ContactTracker::beginStep() {
    events_.clear();
    // Makes every earlier sampledAt stale without visiting the pairs.
    ++step_;
    if (dropped_.empty()) return;
    std::sort(dropped_.begin(), dropped_.end(), earlier);
    auto isDropped = [&](BodyId id) {
        return std::binary_search(dropped_.begin(), dropped_.end(), id, earlier);
    };
    exits_.clear();
    for (std::size_t i = 0; i < pairs_.size();) {
        const Pair& pair = pairs_[i];
        if (!isDropped(pair.a) && !isDropped(pair.b)) {
            ++i;
            continue;
        }
        if (pair.touching) {
            noteExit(pair);
            --touchingCount_;
        }
        // The last pair moves into this position, so i stays put to examine it next. The exit is
        // noted before this, while the pair's data is still there.
        remove(i);
    }
    sortAndAppend(exits_, events_);
    dropped_.clear();
}

void ContactTracker::addSample(TouchSample sample) {
    if (sample.a.index > sample.b.index) {
        std::swap(sample.a, sample.b);
        std::swap(sample.userA, sample.userB);
        // Seen from the other body the normal turns round.
        sample.normal = -sample.normal;
    }
    const std::uint64_t key = keyOf(sample.a, sample.b);
    Pair* pair = find(key);
    if (!pair) {
        insert(sample, key);
        return;
    }
    // The step's first sample replaces the previous step's even if it is shallower; after that
    // only a smaller distance wins. Distances 0.01, -0.02 and 0 leave -0.02.
    if (pair->sampledAt != step_) {
        pair->sampledAt = step_;
        pair->deepest = sample;
    } else if (sample.distance < pair->deepest.distance) {
        pair->deepest = sample;
    }
}

void ContactTracker::endStep() {
    exits_.clear();
    enters_.clear();
    for (std::size_t i = 0; i < pairs_.size();) {
        Pair& pair = pairs_[i];
        const TouchSample* sample = pair.sampledAt == step_ ? &pair.deepest : nullptr;
        // A pair that turned from solid to trigger (or whose slot was reused) is a new pair.
        const bool samePair = pair.touching && sample && pair.trigger == sample->trigger &&
                              pair.a == sample->a && pair.b == sample->b;
        bool touchingNow = false;
        if (sample) {
            // A solid pair already in touch may drift up to kSolidContactKeep apart before it
            // ends, so jitter does not cause a string of exits and enters. New pairs and triggers
            // need a distance of 0 or less.
            const float keep = samePair && !sample->trigger ? kSolidContactKeep : 0.0f;
            touchingNow = sample->distance <= keep;
        }
        // Must come before takeBodies(), since the exit reports the old bodies and the old kind.
        if (pair.touching && !(touchingNow && samePair)) noteExit(pair);
        if (!touchingNow) {
            if (pair.touching) --touchingCount_;
            remove(i);
            continue;
        }
        if (!samePair) {
            // A new solid pair with an adopted body starts without an enter event, though its exit
            // is still reported. A pair that was already touching has just had its exit, so it
            // gets its enter regardless.
            const bool adopted = !pair.touching && !sample->trigger && isAdopted(pair);
            takeBodies(pair, *sample);
            // A pair that only changed kind or bodies is already counted.
            if (!pair.touching) ++touchingCount_;
            pair.touching = true;
            const PhysicsEventType type =
                sample->trigger ? PhysicsEventType::triggerEnter : PhysicsEventType::collisionEnter;
            if (!adopted) enters_.push_back({pair.key, eventFor(type, pair, sample)});
        }
        ++i;
    }
    adopted_.clear();
    // Exits go first, so a pair that turned into a trigger ends as a collision before it enters as
    // a trigger.
    sortAndAppend(exits_, events_);
    sortAndAppend(enters_, events_);
}

bool ContactTracker::isAdopted(const Pair& pair) const {
    // Turning reporting on is rare, and the list is empty in almost every step.
    for (BodyId body : adopted_) {
        if (body == pair.a || body == pair.b) return true;
    }
    return false;
}

void ContactTracker::takeBodies(Pair& pair, const TouchSample& sample) {
    pair.a = sample.a;
    pair.b = sample.b;
    pair.userA = sample.userA;
    pair.userB = sample.userB;
    pair.trigger = sample.trigger;
}

void ContactTracker::noteExit(const Pair& pair) {
    const PhysicsEventType type =
        pair.trigger ? PhysicsEventType::triggerExit : PhysicsEventType::collisionExit;
    exits_.push_back({pair.key, eventFor(type, pair, nullptr)});
}

PhysicsEvent ContactTracker::eventFor(PhysicsEventType type, const Pair& pair,
                                      const TouchSample* sample) {
    PhysicsEvent event;
    event.type = type;
    event.a = pair.a;
    event.b = pair.b;
    event.userA = pair.userA;
    event.userB = pair.userB;
    if (sample && type == PhysicsEventType::collisionEnter) {
        event.point = sample->point;
        event.normal = sample->normal;
    }
    return event;
}

void ContactTracker::sortAndAppend(std::vector<Change>& changes, std::vector<PhysicsEvent>& out) {
    // Each pair changes at most once in a list, so the order is the same on every platform.
    std::sort(changes.begin(), changes.end(),
              [](const Change& l, const Change& r) { return l.key < r.key; });
    for (const Change& change : changes) out.push_back(change.event);
}

bool ContactTracker::touching(BodyId a, BodyId b) const {
    // Dropped bodies touch nothing any more, though their exits wait for the next step.
    if (std::find(dropped_.begin(), dropped_.end(), a) != dropped_.end()) return false;
    if (std::find(dropped_.begin(), dropped_.end(), b) != dropped_.end()) return false;
    if (a.index > b.index) std::swap(a, b);
    const Pair* pair = find(keyOf(a, b));
    // The full handles are compared because an old handle can share its index with a newer body.
    return pair && pair->touching && pair->a == a && pair->b == b;
}

// --- The index ---------------------------------------------------------------------------

std::size_t ContactTracker::homeOf(std::uint64_t key) const {
    // Fibonacci hashing: the keys of neighbouring bodies differ in their low bits only.
    const std::uint64_t mixed = key * 0x9E3779B97F4A7C15ull;
    // The mask works only for power-of-two sizes, which grow() ensures by doubling from 64.
    return static_cast<std::size_t>(mixed >> 32) & (index_.size() - 1);
}

// Returns the key's slot, or the empty slot where it belongs. The probe ends because the table
// always keeps empty slots.
std::size_t ContactTracker::slotOf(std::uint64_t key) const {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = homeOf(key);
    while (index_[slot] != kNoPair && pairs_[index_[slot]].key != key) slot = (slot + 1) & mask;
    return slot;
}

ContactTracker::Pair* ContactTracker::find(std::uint64_t key) {
    return const_cast<Pair*>(std::as_const(*this).find(key));
}

const ContactTracker::Pair* ContactTracker::find(std::uint64_t key) const {
    // Before the first insert there is no table, and the mask would be meaningless.
    if (index_.empty()) return nullptr;
    const std::uint32_t position = index_[slotOf(key)];
    // The pointer holds only until the next insert or removal, which may move pairs.
    return position == kNoPair ? nullptr : &pairs_[position];
}

void ContactTracker::insert(const TouchSample& sample, std::uint64_t key) {
    // At most half full, so that probes stay short.
    if ((pairs_.size() + 1) * 2 > index_.size()) grow();
    Pair pair;
    pair.key = key;
    takeBodies(pair, sample);
    pair.sampledAt = step_;
    pair.deepest = sample;
    // Looked up after any growth, which reassigns the slots. With 64 slots the 33rd pair triggers
    // it, as 33 * 2 exceeds 64.
    index_[slotOf(key)] = static_cast<std::uint32_t>(pairs_.size());
    pairs_.push_back(pair);
}

void ContactTracker::remove(std::size_t position) {
    const std::size_t mask = index_.size() - 1;
    // Empty the pair's slot, moving up any later entry of the run that may not be passed over.
    std::size_t hole = slotOf(pairs_[position].key);
    for (std::size_t slot = (hole + 1) & mask; index_[slot] != kNoPair; slot = (slot + 1) & mask) {
        const std::size_t home = homeOf(pairs_[index_[slot]].key);
        // An entry moves into the hole if its home is not past the hole, or lookups would stop
        // there too early. With the hole at 10 and an entry at 12, home 9 moves (3 >= 2) and home
        // 11 stays (1 < 2). Masking keeps this right across the table's end.
        if (((slot - home) & mask) >= ((slot - hole) & mask)) {
            index_[hole] = index_[slot];
            hole = slot;
        }
    }
    index_[hole] = kNoPair;

    const std::size_t last = pairs_.size() - 1;
    if (position != last) {
        // Done while the last pair is still in place, because slotOf() reads keys through pairs_.
        index_[slotOf(pairs_[last].key)] = static_cast<std::uint32_t>(position);
        pairs_[position] = pairs_[last];
    }
    pairs_.pop_back();
}

void ContactTracker::grow() {
    // Old slots depend on the old size, so the table is wiped and rebuilt from pairs_.
    index_.assign(std::max<std::size_t>(64, index_.size() * 2), kNoPair);
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        index_[slotOf(pairs_[i].key)] = static_cast<std::uint32_t>(i);
    }
}

}  // namespace pm::platform
