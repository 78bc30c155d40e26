#include "framework/ui/AnimatedPanel.h"

#include "framework/core/Engine.h"
#include "framework/core/SceneObject.h"

namespace pm::framework {

namespace {

// Symmetric in and out, so turning round mid-way continues from the same look.
float easeInOut(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void AnimatedPanel::show() {
    SceneObject& object = sceneObject();
    shown_ = true;
    if (!object.activeSelf()) {
        progress_ = 0.0f;
        object.setActive(true);
    }
    if (duration <= 0.0f) progress_ = 1.0f;
}

void AnimatedPanel::hide() {
    SceneObject& object = sceneObject();
    shown_ = false;
    if (!object.activeSelf()) {
        progress_ = 0.0f;
        return;
    }
    // Nothing animates under an inactive parent, so such a panel is hidden at once; so is one
    // shown and hidden again before it had a frame to appear, which would otherwise stay
    // active, unseen, taking presses.
    if (duration <= 0.0f || !object.activeInHierarchy() || progress_ <= 0.0f) {
        progress_ = 0.0f;
        object.setActive(false);
    }
}

bool AnimatedPanel::shown() const {
    return shown_ && sceneObject().activeSelf();
}

float AnimatedPanel::visibility() const {
    return easeInOut(progress_);
}

float AnimatedPanel::scaleFactor() const {
    return hiddenScale + (1.0f - hiddenScale) * easeInOut(progress_);
}

bool AnimatedPanel::animating() const {
    return progress_ != (shown_ ? 1.0f : 0.0f);
}

void AnimatedPanel::everyFrame() {
    if (!animating()) return;
    // The slack keeps a duration that is a whole number of frames from needing one more
    // frame for the rounding of the sum.
    constexpr float kSlack = 1e-5f;
    const float step = duration > 0.0f ? engine().time().deltaTime / duration : 1.0f;
    if (shown_) {
        progress_ = progress_ + step >= 1.0f - kSlack ? 1.0f : progress_ + step;
    } else {
        progress_ = progress_ - step <= kSlack ? 0.0f : progress_ - step;
        if (progress_ == 0.0f) sceneObject().setActive(false);
    }
}

}  // namespace pm::framework
