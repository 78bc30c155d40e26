#pragma once
// The frame rate in the corner of the screen, smoothed over about ten frames of real time,
// and a switch that asks for 60 frames per second. Its object survives scene loads, so the
// label stays across level reloads.
//
// It keeps no screen element of its own: after every frame it hands its label to the
// renderer's immediate-mode text, which draws it above everything else.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "framework/core/Component.h"

namespace GAME::FPS {

class FPSDisplay : public pm::framework::Component {
  public:
    // --- Set in the scene. ---
    bool show = true;
    bool setTo60FPS = false;

    // Smoothed frame time in unscaled seconds; 0 until the first frame.
    float deltaTime = 0.0f;

    void onFirstFrame() override;
    void everyFrame() override;
    void afterEveryFrame() override;

    // " (60 fps)"; nothing while the label is off or no frame time has been measured yet.
    std::optional<std::string> labelText() const;
    // The label spans the screen's width from the top-left corner, this many pixels high,
    // with a font of the same size in pixels.
    static int labelHeight(int screenHeightPixels) { return screenHeightPixels * 2 / 100; }
    static constexpr glm::vec4 labelColor{0.0f, 0.0f, 0.5f, 1.0f};
};

}  // namespace GAME::FPS
