#pragma once
// What every kind of tween may carry besides its values.
#include <functional>

#include "platform/tween/Ease.h"

namespace pm::platform {

struct TweenOptions {
    Ease ease = kDefaultEase;
    // Scaled seconds to wait before the tween starts; the start value is read when it starts.
    float delay = 0.0f;
    // An opaque key (usually the animated object) so that killTarget can find the tween.
    const void* target = nullptr;
    // Safe mode: asked before every step. Once it answers false the tween ends silently, with
    // no further setter call and no completion, since its target no longer exists.
    std::function<bool()> alive;
    // Runs inside TweenEngine::update on the frame the tween ends (or inside a completing
    // kill). It may start and kill tweens, this one included.
    std::function<void()> onComplete;
};

}  // namespace pm::platform
