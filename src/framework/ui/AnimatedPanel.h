#pragma once
// A panel that shows and hides with an animation (scale and fade of its images and texts).
// It is inactive once hidden; show activates it first.
#include "framework/core/Component.h"

namespace pm::framework {

class AnimatedPanel : public Component {
public:
    float duration = 0.25f;  // scaled seconds

    void show();
    void hide();
    bool shown() const { return shown_; }
    // 0 hidden .. 1 shown; the UI draws the panel's subtree with this alpha.
    float visibility() const { return visibility_; }

    void everyFrame() override;

private:
    bool shown_ = true;
    float visibility_ = 1.0f;
};

}  // namespace pm::framework
