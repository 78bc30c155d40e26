/*
 * Turns calls on transforms, images and audio sources into tweens of a platform engine, which
 * reads and writes them through small getter and setter lambdas. Each tween goes through
 * Impl::start, which attaches a liveness check and a completion box, then packs the engine's slot
 * index and generation into the id a TweenHandle carries. Handles come back with that id to set a
 * completion, kill the tween or ask whether it plays. Running tweens advance when update passes
 * the frame's scaled time to the engine.
 */
#include "framework/tween/Tweens.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>

#include "framework/audio/AudioSource.h"
#include "framework/core/Engine.h"
#include "framework/core/Ref.h"
#include "framework/ui/Image.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenEngine.h"

namespace pm::framework {

namespace {

namespace tw = pm::platform;

// Generation goes in the high 32 bits and slot index in the low 32: generation 3, index 5 gives
// 12884901893, which fromId splits back into the same pair. The widening to 64 bits must come
// before the shift, or the generation would be lost.
std::uint64_t toId(tw::TweenHandle h) {
    return (std::uint64_t{h.generation} << 32) | h.index;
}

tw::TweenHandle fromId(std::uint64_t id) {
    return {static_cast<std::uint32_t>(id & 0xffffffffu), static_cast<std::uint32_t>(id >> 32)};
}

// Safe mode: a tween asks before every step whether its object still exists.
template <class T>
std::function<bool()> aliveWhile(T& target) {
    // Captures a Ref rather than the bare address, because the getters and setters below hold raw
    // pointers and rely on this answer before they use them.
    return [ref = Ref<T>(target)] { return ref.get() != nullptr; };
}

}  // namespace

struct Tweens::Impl {
    explicit Impl(std::size_t capacity) : engine(capacity) {}

    // A completion may be set after the tween has started, so the engine's completion calls
    // through this box. The engine owns the box; the table only watches it, so a killed
    // tween's completion goes when the engine drops the tween.
    using Box = std::shared_ptr<std::function<void()>>;
    // Slots are reused, so the generation records which tween the box belongs to.
    struct Completion {
        std::uint32_t generation = 0;
        std::weak_ptr<std::function<void()>> box;
    };

    tw::TweenOptions options(const void* target, std::function<bool()> alive, const Box& box) {
        tw::TweenOptions o;
        o.target = target;
        o.alive = std::move(alive);
        // Capturing the box by value gives the engine's callback its share of the ownership. An
        // empty box means that no completion was set.
        o.onComplete = [box] {
            if (!*box) return;
            // Taken out and cleared before the call, so it runs at most once and a completion that
            // sets another is not destroyed while it is still running.
            auto fn = std::move(*box);
            *box = nullptr;
            fn();
        };
        return o;
    }

    // Starts a tween through `begin(options)` and files its completion box by slot.
    template <class Begin>
    std::uint64_t start(const void* target, std::function<bool()> alive, Begin&& begin) {
        auto box = std::make_shared<std::function<void()>>();
        const tw::TweenHandle h = begin(options(target, std::move(alive), box));
        // An empty engine handle files nothing and becomes id 0.
        if (h.empty()) return 0;
        // Grows the table just far enough for the slot: index 7 needs 8 entries. Assigning the
        // entry then replaces that of the slot's previous tween.
        if (completions.size() <= h.index) completions.resize(h.index + 1);
        completions[h.index] = {h.generation, box};
        return toId(h);
    }

    tw::TweenEngine engine;
    std::vector<Completion> completions;  // by the engine's slot index
    tw::FrameProfile* profile = nullptr;  // the frame loop's, which alone calls update
};

// A capacity of zero or less becomes 1, so a negative number never reaches the cast to an unsigned
// size. The profile pointer is borrowed from the engine, which must outlive this object's updates.
Tweens::Tweens(Engine& engine, int tweenCapacity, int /*sequenceCapacity*/)
    : impl_(std::make_unique<Impl>(static_cast<std::size_t>(std::max(tweenCapacity, 1)))) {
    impl_->profile = &engine.profile();
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Tweens::~Tweens() = default;

// The pool grows on demand, so a level asking for room again keeps the running tweens and
// needs nothing more; the game runs no sequences.
void Tweens::setCapacity(int /*tweens*/, int /*sequences*/) {}

void Tweens::update(float scaledDt) {
    // The scope has to be a named local, so that it lasts until the engine's update has returned.
    tw::ProfileScope scope(impl_->profile, tw::FrameSection::tweens);
    impl_->engine.update(scaledDt);
}

TweenHandle Tweens::move(Transform& t, const glm::vec3& to, float duration) {
    Transform* tr = &t;
    return TweenHandle(this, impl_->start(tr, aliveWhile(t.sceneObject()), [&](tw::TweenOptions o) {
        return impl_->engine.to<glm::vec3>([tr] { return tr->position(); },
                                           [tr](glm::vec3 p) { tr->setPosition(p); }, to, duration,
                                           std::move(o));
    }));
}

namespace {
// One world axis moves; the other two are read back at each step, so whatever else moves the
// object along them (a parent, another tween) is kept.
template <int Axis>
std::uint64_t moveAxis(Tweens::Impl& impl, Transform& t, float to, float duration) {
    Transform* tr = &t;
    return impl.start(tr, aliveWhile(t.sceneObject()), [&](tw::TweenOptions o) {
        return impl.engine.to<float>([tr] { return tr->position()[Axis]; },
                                     [tr](float v) {
                                         // With the position at (1, 2, 3), a step of moveX to 5
                                         // writes (5, 2, 3).
                                         glm::vec3 p = tr->position();
                                         p[Axis] = v;
                                         tr->setPosition(p);
                                     },
                                     to, duration, std::move(o));
    });
}
}  // namespace

TweenHandle Tweens::moveX(Transform& t, float x, float duration) {
    return TweenHandle(this, moveAxis<0>(*impl_, t, x, duration));
}

TweenHandle Tweens::moveY(Transform& t, float y, float duration) {
    return TweenHandle(this, moveAxis<1>(*impl_, t, y, duration));
}

TweenHandle Tweens::moveZ(Transform& t, float z, float duration) {
    return TweenHandle(this, moveAxis<2>(*impl_, t, z, duration));
}

TweenHandle Tweens::movePath(Transform& t, std::vector<glm::vec3> points, float duration,
                             int resolution) {
    Transform* tr = &t;
    return TweenHandle(this, impl_->start(tr, aliveWhile(t.sceneObject()), [&](tw::TweenOptions o) {
        // The points can be moved out of a by-reference capture because start calls this lambda
        // exactly once, before movePath returns.
        return impl_->engine.path([tr] { return tr->position(); },
                                  [tr](glm::vec3 p) { tr->setPosition(p); }, std::move(points),
                                  duration, std::move(o), resolution);
    }));
}

TweenHandle Tweens::scale(Transform& t, const glm::vec3& to, float duration) {
    Transform* tr = &t;
    return TweenHandle(this, impl_->start(tr, aliveWhile(t.sceneObject()), [&](tw::TweenOptions o) {
        return impl_->engine.to<glm::vec3>([tr] { return tr->localScale(); },
                                           [tr](glm::vec3 s) { tr->setLocalScale(s); }, to,
                                           duration, std::move(o));
    }));
}

TweenHandle Tweens::punchRotation(Transform& t, const glm::vec3& punchDegrees, float duration,
                                  int vibrato, float elasticity) {
    Transform* tr = &t;
    const tw::PunchShape shape{punchDegrees, vibrato, elasticity};
    return TweenHandle(this, impl_->start(tr, aliveWhile(t.sceneObject()), [&](tw::TweenOptions o) {
        return impl_->engine.punch([tr] { return tr->localEulerAngles(); },
                                   [tr](glm::vec3 e) { tr->setLocalEulerAngles(e); }, shape,
                                   duration, std::move(o));
    }));
}

TweenHandle Tweens::shakeScale(Transform& t, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut) {
    Transform* tr = &t;
    // One strength serves all three axes: 0.2 becomes (0.2, 0.2, 0.2).
    const tw::ShakeShape shape{glm::vec3(strength), vibrato, randomness, fadeOut};
    return TweenHandle(this, impl_->start(tr, aliveWhile(t.sceneObject()), [&](tw::TweenOptions o) {
        return impl_->engine.shake([tr] { return tr->localScale(); },
                                   [tr](glm::vec3 s) { tr->setLocalScale(s); }, shape, duration,
                                   std::move(o));
    }));
}

TweenHandle Tweens::fade(Image& image, float alpha, float duration) {
    Image* im = &image;
    return TweenHandle(this, impl_->start(im, aliveWhile(image), [&](tw::TweenOptions o) {
        // Only alpha is written, so colour changes made elsewhere during the fade are kept.
        return impl_->engine.to<float>([im] { return im->color.a; },
                                       [im](float a) { im->color.a = a; }, alpha, duration,
                                       std::move(o));
    }));
}

TweenHandle Tweens::fade(AudioSource& source, float volume, float duration) {
    AudioSource* src = &source;
    return TweenHandle(this, impl_->start(src, aliveWhile(source), [&](tw::TweenOptions o) {
        return impl_->engine.to<float>([src] { return src->volume(); },
                                       [src](float v) { src->setVolume(v); }, volume, duration,
                                       std::move(o));
    }));
}

TweenHandle Tweens::value(float from, float to, float duration, std::function<void(float)> setter) {
    // There is no target and no liveness check, so killing by target cannot reach this tween.
    // Whatever the setter captures must outlive it, or the caller must kill it through the handle
    // first.
    return TweenHandle(this, impl_->start(nullptr, nullptr, [&](tw::TweenOptions o) {
        return impl_->engine.fromTo<float>(from, to, std::move(setter), duration, std::move(o));
    }));
}

// Matches on the address given to start, so tweens of an Image on the same scene object are left
// running.
int Tweens::kill(Transform& target, bool complete) {
    return static_cast<int>(impl_->engine.killTarget(&target, complete));
}

int Tweens::kill(Image& target, bool complete) {
    return static_cast<int>(impl_->engine.killTarget(&target, complete));
}

int Tweens::kill(AudioSource& target, bool complete) {
    return static_cast<int>(impl_->engine.killTarget(&target, complete));
}

void Tweens::killAll() {
    // Passing false ends the tweens without completing them, so completions set through handles do
    // not run.
    impl_->engine.killAll(false);
}

int Tweens::playingCount() const {
    return static_cast<int>(impl_->engine.playingCount());
}

void Tweens::setCompletion(std::uint64_t id, std::function<void()> fn) {
    const tw::TweenHandle h = fromId(id);
    // A tween that has ended takes no completion, and the bounds check guards the table read
    // below.
    if (!impl_->engine.isPlaying(h) || h.index >= impl_->completions.size()) return;
    const Impl::Completion& entry = impl_->completions[h.index];
    // A handle for generation 3 must not set the completion of the generation 4 tween now in its
    // slot.
    if (entry.generation != h.generation) return;
    // The lock fails once the engine has dropped its callback, and the new function is then
    // discarded.
    if (auto box = entry.box.lock()) *box = std::move(fn);
}

void Tweens::killTween(std::uint64_t id, bool complete) {
    impl_->engine.kill(fromId(id), complete);
}

bool Tweens::tweenPlaying(std::uint64_t id) const {
    return impl_->engine.isPlaying(fromId(id));
}

Tweens& tweens(Engine& engine) {
    Tweens* t = engine.service<Tweens>();
    // The result is a reference, so a missing service cannot be reported to the caller.
    if (!t) {
        pm::platform::log().error(
            "Tweens asked for, but the application provided none (engine.provide<Tweens>)");
        assert(t && "no Tweens service");
        // Release builds compile the assert out; abort still stops them before the null
        // dereference.
        std::abort();
    }
    return *t;
}

}  // namespace pm::framework
