#pragma once
// Runs every tween of the game on the time the caller gives it (scaled time).
//
// A tween drives a value through a setter. It starts on the first update after its delay,
// reading its start value then, advances on each update by that update's delta, and on the
// update where its time is up it sets the exact end value and runs its completion. Tweens
// that end on the same update complete in the order they were started. Tweens started
// during an update take their first step on the next one.
//
// Handles stay safe forever: a handle to an ended or recycled tween reports "not playing"
// and kills nothing. Setters, getters, liveness checks and completions may start and kill
// tweens, their own included; slots are only reused once no such call is running.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Random.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenTrack.h"

namespace pm::platform {

class TweenEngine {
  public:
    using Vec3Getter = std::function<glm::vec3()>;
    using Vec3Setter = std::function<void(glm::vec3)>;

    // Room for this many tweens at once; more than that grows the pool instead of failing.
    static constexpr std::size_t kDefaultCapacity = 1000;

    explicit TweenEngine(std::size_t capacity = kDefaultCapacity, std::int32_t seed = 0);
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // --- Starting tweens. An unusable request (no setter, no getter where one is needed, an
    // empty path) logs an error and returns an empty handle. ---

    // From the value the getter reads at the start to `end`.
    template <TweenValue T>
    TweenHandle to(std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(T)>> setter, T end, float duration,
                   TweenOptions options = {}) {
        return start(ValueTrack<T>(std::move(getter), std::nullopt, end, std::move(setter)),
                     duration, std::move(options));
    }

    // From a given start value to `end`.
    template <TweenValue T>
    TweenHandle fromTo(T from, T end, std::type_identity_t<std::function<void(T)>> setter,
                       float duration, TweenOptions options = {}) {
        return start(ValueTrack<T>(nullptr, from, end, std::move(setter)), duration,
                     std::move(options));
    }

    // Along straight segments through `points` at constant speed, ending on the last point.
    // With a getter the move begins at the value read at the start. `resolution` is the
    // number of samples per segment a curved path would need; straight segments are exact
    // without any, so it has no effect here.
    TweenHandle path(Vec3Getter getter, Vec3Setter setter, std::vector<glm::vec3> points,
                     float duration, TweenOptions options = {}, int resolution = 10);

    // Swings around the start and ends exactly on it (position, Euler angles or scale).
    TweenHandle punch(Vec3Getter getter, Vec3Setter setter, PunchShape shape, float duration,
                      TweenOptions options = {});

    // Random offsets around the start, ending exactly on it.
    TweenHandle shake(Vec3Getter getter, Vec3Setter setter, ShakeShape shape, float duration,
                      TweenOptions options = {});

    // --- Running. ---

    // Advances every tween by `scaledDt` seconds (negative or non-finite counts as 0).
    void update(float scaledDt);

    // --- Stopping. With complete = true the tween jumps to its end value and runs its
    // completion (a tween whose target is gone still ends silently). ---

    // False when the handle names no playing tween.
    bool kill(TweenHandle tween, bool complete = false);
    // Kills every tween started with this target key; returns how many.
    std::size_t killTarget(const void* target, bool complete = false);
    std::size_t killAll(bool complete = false);

    // True from the start call (delay included) until the tween ends or is killed.
    bool isPlaying(TweenHandle tween) const;

    std::size_t playingCount() const { return playing_; }
    std::size_t capacity() const { return slots_.size(); }

    // Restarts the generator that shakes draw from.
    void seed(std::int32_t seed) { random_.seed(seed); }

  private:
    enum class State : std::uint8_t { free, playing, ended };

    struct Slot {
        std::uint32_t generation = 1;
        State state = State::free;
        bool started = false;
        float delay = 0.0f;
        float duration = 0.0f;
        double elapsed = 0.0;
        Ease ease = kDefaultEase;
        const void* target = nullptr;
        std::function<bool()> alive;
        std::function<void()> onComplete;
        std::optional<TweenTrack> track;
    };

    // Counts the public calls under way, so that ended slots are cleared and reused only
    // once the outermost one returns and no user code can still be running from them.
    class CallScope {
      public:
        explicit CallScope(TweenEngine& engine) : engine_(engine) { ++engine_.depth_; }
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

      private:
        TweenEngine& engine_;
    };

    TweenHandle start(TweenTrack track, float duration, TweenOptions options);
    void advance(TweenHandle tween, float dt);
    void complete(TweenHandle tween);
    bool beginIfNeeded(TweenHandle tween);
    bool targetAlive(TweenHandle tween);
    void retire(TweenHandle tween);
    void recycle();
    std::size_t killEach(const std::vector<TweenHandle>& tweens, bool complete);

    // A deque, so that growing never moves a slot whose setter or completion is running.
    std::deque<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> endedSlots_;
    // Playing tweens in start order, plus ended ones until the next recycle.
    std::vector<TweenHandle> order_;
    // The same tweens by target key, each list in start order, so that killing one target's
    // tweens (a truck's frozen load, hundreds at once) does not look at every tween.
    std::unordered_map<const void*, std::vector<TweenHandle>> byTarget_;
    std::size_t playing_ = 0;
    int depth_ = 0;
    bool updating_ = false;
    Random random_;
};

}  // namespace pm::platform
