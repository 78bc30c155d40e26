/*
 * Runs tweens held in a pool of reusable slots, each addressed by a handle of slot index and
 * generation. start fills a slot and lists its handle in order_ and, if it has a target, in
 * byTarget_; update then advances the listed tweens in that order. Ending a tween happens in two
 * stages: retire invalidates the handle at once, while recycle empties the slot after the
 * outermost engine call has finished. Callbacks may therefore start or kill tweens in the middle
 * of an update.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"

namespace pm::platform {

namespace {

// Float deltas summed over many frames land a hair short of round durations; this much
// slack lets a 1 s tween end on the frame that brings it to 1 s.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// Only the outermost scope recycles. A kill made inside a callback thus leaves the slot's track
// and functions in place while they may still be running.
TweenEngine::CallScope::~CallScope() {
    if (--engine_.depth_ == 0) engine_.recycle();
}

// The capacity is a starting size, not a limit: start adds slots when the free list is empty.
TweenEngine::TweenEngine(std::size_t capacity, std::int32_t seed) : random_(seed) {
    slots_.resize(capacity);
    freeSlots_.reserve(capacity);
    order_.reserve(capacity);
    // Highest first, so the pool hands out slot 0 first.
    for (std::size_t i = capacity; i > 0; --i)
        freeSlots_.push_back(static_cast<std::uint32_t>(i - 1));
}

TweenHandle TweenEngine::path(Vec3Getter getter, Vec3Setter setter, std::vector<glm::vec3> points,
                              float duration, TweenOptions options, int /*resolution*/) {
    return start(PathTrack(std::move(getter), std::move(points), std::move(setter)), duration,
                 std::move(options));
}

TweenHandle TweenEngine::punch(Vec3Getter getter, Vec3Setter setter, PunchShape shape,
                               float duration, TweenOptions options) {
    return start(PunchTrack(std::move(getter), std::move(setter), shape, duration), duration,
                 std::move(options));
}

TweenHandle TweenEngine::shake(Vec3Getter getter, Vec3Setter setter, ShakeShape shape,
                               float duration, TweenOptions options) {
    return start(ShakeTrack(std::move(getter), std::move(setter), shape, duration), duration,
                 std::move(options));
}

TweenHandle TweenEngine::start(TweenTrack track, float duration, TweenOptions options) {
    // Checked before a slot is taken, so a refused tween leaves the pool untouched and the caller
    // gets a default handle.
    if (!std::visit([](const auto& t) { return t.usable(); }, track)) {
        log().error("Tween not started: it needs a setter, a start value and a path with points");
        return {};
    }
    std::uint32_t index;
    if (freeSlots_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.state = State::playing;
    // The track's begin is put off until the delay has passed, so the start value is read then and
    // not here.
    slot.started = false;
    // A delay or duration that is negative, infinite or not a number counts as 0.
    slot.delay = std::isfinite(options.delay) ? std::max(options.delay, 0.0f) : 0.0f;
    slot.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    slot.elapsed = 0.0;
    slot.ease = options.ease;
    slot.target = options.target;
    slot.alive = std::move(options.alive);
    slot.onComplete = std::move(options.onComplete);
    slot.track.emplace(std::move(track));
    const TweenHandle handle{index, slot.generation};
    order_.push_back(handle);
    // A tween without a target is not filed and can be ended only by its handle or by killAll.
    if (slot.target) byTarget_[slot.target].push_back(handle);
    ++playing_;
    return handle;
}

void TweenEngine::update(float scaledDt) {
    if (updating_) {
        log().error("TweenEngine::update called from inside a tween callback; ignored");
        return;
    }
    const float dt = std::isfinite(scaledDt) ? std::max(scaledDt, 0.0f) : 0.0f;
    // Keeps depth_ above zero for the whole loop, so kills made by callbacks cannot shrink order_
    // under the index.
    CallScope scope(*this);
    updating_ = true;
    // Only the tweens that were playing when the update began: ones started by callbacks
    // wait for the next update.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Taken by value, as a callback that starts a tween can make order_ grow and move its
        // elements. Tweens killed earlier in this update fail the check below.
        const TweenHandle tween = order_[i];
        if (isPlaying(tween)) advance(tween, dt);
    }
    updating_ = false;
}

void TweenEngine::advance(TweenHandle tween, float dt) {
    if (!targetAlive(tween)) return;
    Slot& slot = slots_[tween.index];
    slot.elapsed += dt;
    if (!slot.started && slot.elapsed + kTimeSlack < slot.delay) return;
    if (!beginIfNeeded(tween)) return;
    // Time beyond the delay counts towards the first step: delay 0.5, duration 1 and elapsed 0.75
    // give t = 0.25.
    const double active = slot.elapsed - slot.delay;
    // A duration of 0 always ends here, so the division below never sees it.
    if (active + kTimeSlack >= slot.duration) {
        complete(tween);
        return;
    }
    const auto t = static_cast<float>(active / slot.duration);
    const Ease ease = slot.ease;
    std::visit([t, ease](auto& track) { track.apply(t, ease); }, *slot.track);
}

// Reached from advance when time is up and from kill when completion is asked for. The latter may
// come before the first step, so the track is begun here if needed; finish can depend on the start
// value.
void TweenEngine::complete(TweenHandle tween) {
    if (!targetAlive(tween) || !beginIfNeeded(tween)) return;
    Slot& slot = slots_[tween.index];
    std::visit([](auto& track) { track.finish(); }, *slot.track);
    if (!isPlaying(tween)) return;  // the setter killed it
    // Taken out first: the completion may start a tween, and the handle must already read
    // as ended inside its own completion.
    auto onComplete = std::move(slot.onComplete);
    retire(tween);
    if (onComplete) onComplete();
}

bool TweenEngine::beginIfNeeded(TweenHandle tween) {
    Slot& slot = slots_[tween.index];
    if (slot.started) return true;
    // Set before begin runs the getter, so a getter that completes this same tween does not begin
    // it a second time.
    slot.started = true;
    std::visit([this](auto& track) { track.begin(random_); }, *slot.track);
    // The getter may have killed the tween, in which case the caller must stop.
    return isPlaying(tween);
}

bool TweenEngine::targetAlive(TweenHandle tween) {
    const Slot& slot = slots_[tween.index];
    if (slot.alive && !slot.alive()) {
        // The alive check is foreign code and may itself have killed the tween; retiring it twice
        // would miscount playing_ and free the slot twice. A tween ended this way does not run its
        // completion.
        if (isPlaying(tween)) retire(tween);
        return false;
    }
    return isPlaying(tween);
}

// Expects a playing tween. Raising the generation makes existing handles to the slot stale
// immediately, and a counter that wraps skips 0.
void TweenEngine::retire(TweenHandle tween) {
    Slot& slot = slots_[tween.index];
    slot.state = State::ended;
    if (++slot.generation == 0) slot.generation = 1;
    endedSlots_.push_back(tween.index);
    --playing_;
}

void TweenEngine::recycle() {
    if (endedSlots_.empty()) return;
    std::vector<std::uint32_t> ended;
    // The list is swapped out first, so the loop does not walk a list that retire could add to
    // while stored functions are destroyed.
    ended.swap(endedSlots_);
    for (const std::uint32_t index : ended) {
        Slot& slot = slots_[index];
        // The slot's one filed handle, ended: the slot is only reused from here on.
        if (auto filed = byTarget_.find(slot.target); filed != byTarget_.end()) {
            std::erase_if(filed->second, [index](TweenHandle t) { return t.index == index; });
            if (filed->second.empty()) byTarget_.erase(filed);
        }
        slot.target = nullptr;
        slot.state = State::free;
        slot.alive = nullptr;
        slot.onComplete = nullptr;
        slot.track.reset();
        freeSlots_.push_back(index);
    }
    // Done once after all slots are freed; the remaining tweens keep their order.
    std::erase_if(order_, [this](TweenHandle tween) { return !isPlaying(tween); });
}

bool TweenEngine::isPlaying(TweenHandle tween) const {
    if (tween.empty() || tween.index >= slots_.size()) return false;
    const Slot& slot = slots_[tween.index];
    // A handle from an earlier use of the slot has an older generation and so reads as ended.
    return slot.generation == tween.generation && slot.state == State::playing;
}

bool TweenEngine::kill(TweenHandle tween, bool complete) {
    if (!isPlaying(tween)) return false;
    CallScope scope(*this);
    if (complete) {
        this->complete(tween);
    } else {
        retire(tween);
    }
    // True says the tween was playing when called, not that its completion ran: a dead target ends
    // it without one.
    return true;
}

std::size_t TweenEngine::killTarget(const void* target, bool complete) {
    if (target == nullptr) return 0;
    const auto filed = byTarget_.find(target);
    if (filed == byTarget_.end()) return 0;
    // Collected into a copy because completions can start tweens for this target and change the
    // filed list.
    std::vector<TweenHandle> matches;
    for (const TweenHandle tween : filed->second) {
        if (isPlaying(tween)) matches.push_back(tween);
    }
    return killEach(matches, complete);
}

// Works from a snapshot, so tweens started by the completions it triggers survive.
std::size_t TweenEngine::killAll(bool complete) {
    std::vector<TweenHandle> playing;
    for (const TweenHandle tween : order_) {
        if (isPlaying(tween)) playing.push_back(tween);
    }
    return killEach(playing, complete);
}

// Completions run along the way may already have killed later entries; those do not count.
std::size_t TweenEngine::killEach(const std::vector<TweenHandle>& tweens, bool complete) {
    // Holds recycling back until the last kill, so the slots are cleared together.
    CallScope scope(*this);
    std::size_t killed = 0;
    for (const TweenHandle tween : tweens) {
        if (kill(tween, complete)) ++killed;
    }
    return killed;
}

}  // namespace pm::platform
