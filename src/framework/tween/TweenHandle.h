#pragma once
// Names one tween started through Tweens. Safe to keep after the tween has ended: it then
// reads as not playing and kills nothing. It must not outlive the Tweens that made it.
#include <cstdint>
#include <functional>

namespace pm::framework {

class Tweens;

class TweenHandle {
  public:
    TweenHandle() = default;
    // Runs on the frame the tween ends (not when it is killed without completing). Replaces
    // any completion set before; on a tween that has already ended it does nothing.
    TweenHandle& onComplete(std::function<void()> fn);
    void kill(bool complete = false);
    bool isPlaying() const;
    explicit operator bool() const { return isPlaying(); }

  private:
    friend class Tweens;
    TweenHandle(Tweens* owner, std::uint64_t id) : owner_(owner), id_(id) {}
    Tweens* owner_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace pm::framework
