#pragma once
// A panel that shows and hides with an animation: its subtree grows from 0.8 to full size
// about its pivot while it fades in, and the reverse on hide. It is inactive once hidden;
// show activates it first. A hide during a show (or a show during a hide) turns the
// animation round from where it is.
#include "framework/core/Component.h"

namespace pm::framework {

class AnimatedPanel : public Component {
  public:
    static constexpr float kHiddenScale = 0.8f;

    float duration = 0.25f;  // scaled seconds
    // The size the subtree grows from; 1 makes a panel that only fades, as a backdrop should.
    float hiddenScale = kHiddenScale;

    void show();
    void hide();
    // Shown or showing: the last call was show (or none, and the panel is active).
    bool shown() const;
    // 0 hidden .. 1 shown; the UI draws the panel's subtree with this alpha.
    float visibility() const;
    // hiddenScale hidden .. 1 shown; the UI scales the panel's subtree by it.
    float scaleFactor() const;
    bool animating() const;

    void everyFrame() override;

  private:
    bool shown_ = true;
    float progress_ = 1.0f;  // 0 hidden .. 1 shown, linear in time
};

}  // namespace pm::framework
