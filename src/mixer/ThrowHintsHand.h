#pragma once
// The throwing hint's hand shows the gesture: it starts beside the object on the tray and
// slides towards the drop circle, again and again while the hint is shown. It keeps to the
// side of the object until it has passed above it, so the object stays in sight. Sits on the
// hand's panel; each step follows where the object and the circle are on the screen now.
#include <optional>

#include <glm/glm.hpp>

#include "framework/core/Component.h"
#include "framework/physics/Bounds.h"
#include "framework/ui/ScreenRect.h"

namespace GAME::Level {

class LevelFeature;

class ThrowHintsHand : public pm::framework::Component {
  public:
    // Scaled seconds of one slide, then of the pause on the circle before it starts again.
    float slideSeconds = 2.0f;
    float holdSeconds = 0.6f;
    // Clear room between the hand and the object, in canvas units.
    float margin = 30.0f;
    // The drawn hand about the panel's centre, in canvas units: palm and finger.
    glm::vec2 handMin{-65.0f, -85.0f};
    glm::vec2 handMax{65.0f, 115.0f};

    void everyFrame() override;

    // Where the hand's centre goes, in screen pixels, a fraction t (0..1) of the way along
    // the slide, for an object drawn over `object` and the circle's centre at `circle`, on a
    // screen of `screen` pixels, with canvas units `scale` pixels each. The hand stays on the
    // screen while the object is still coming in from beyond its edge.
    glm::vec2 handAt(float t, const pm::framework::ScreenRect& object, const glm::vec2& circle,
                     const glm::vec2& screen, float scale) const;

  private:
    // The object's and the circle's places on the screen now, if both are there to show.
    bool targets(pm::framework::ScreenRect& object, glm::vec2& circle);

    LevelFeature* level_ = nullptr;
    float clock_ = 0.0f;
};

}  // namespace GAME::Level
