#pragma once
// A tween from a start value to an end value: the start is given, or read through a getter
// when the tween starts.
#include <functional>
#include <optional>
#include <utility>

#include "platform/core/Random.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenValue.h"

namespace pm::platform {

template <TweenValue T>
class ValueTrack {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTrack(Getter getter, std::optional<T> from, T to, Setter setter)
        : getter_(std::move(getter)), setter_(std::move(setter)), from_(from), to_(to) {}

    bool usable() const { return static_cast<bool>(setter_) && (from_ || getter_); }

    void begin(Random&) {
        if (!from_) from_ = getter_();
    }
    void apply(float t, Ease ease) { setter_(blend(*from_, to_, applyEase(ease, t))); }
    void finish() { setter_(to_); }

  private:
    Getter getter_;
    Setter setter_;
    std::optional<T> from_;
    T to_;
};

}  // namespace pm::platform
