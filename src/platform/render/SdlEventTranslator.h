#pragma once

#include <optional>

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

#include "platform/render/WindowEvent.h"

namespace pm::platform {

// Turns SDL events into WindowEvents. Mouse and touch each arrive twice, once for real and
// once synthesised from the other (the window asks SDL for both so that either device
// works on any platform); the synthesised copies are dropped here so nothing counts twice.
// Coordinates are scaled from window units to drawable pixels and flipped so y grows upwards.
class SdlEventTranslator {
  public:
    void setSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    std::optional<WindowEvent> translate(const SDL_Event& event) const;

  private:
    glm::vec2 fromWindow(int x, int y) const;
    glm::vec2 fromTouch(float x, float y) const;
    std::optional<WindowEvent> translateWindowEvent(const SDL_WindowEvent& event) const;

    glm::ivec2 windowSize_{1, 1};
    glm::ivec2 drawableSize_{1, 1};
};

}  // namespace pm::platform
