#pragma once
// Small builders for screen elements: a named object with its rectangle, and the usual
// elements on it. Positions are canvas units (1080 x 1920), y up from the anchor.
#include <string>

#include <glm/glm.hpp>

#include "framework/core/Engine.h"
#include "framework/ui/AnimatedPanel.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"

namespace GAME::Content::Ui {

namespace fw = pm::framework;

struct Place {
    glm::vec2 anchor{0.5f};  // one point of the parent, or the low corner when stretching
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchorMax{-1.0f};  // set to stretch between anchor and anchorMax
};

// A whole-parent stretch.
inline Place fill() {
    return {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}};
}

// A screen's root object: a canvas that keeps the whole reference layout on any window shape,
// drawn over the canvases of lower sort orders.
fw::SceneObject& screenCanvas(fw::Engine& engine, const std::string& name, int sortOrder = 0);
fw::SceneObject& element(fw::Engine& engine, fw::SceneObject& parent, const std::string& name,
                         const Place& place);
fw::Image& image(fw::SceneObject& object, const glm::vec4& color,
                 fw::ImageShape shape = fw::ImageShape::Rectangle, bool raycastTarget = false);
fw::Text& text(fw::Engine& engine, fw::SceneObject& parent, const std::string& name,
               const std::string& content, float fontSize, const glm::vec4& color,
               const Place& place);
// A panel that starts hidden (inactive) unless told otherwise.
fw::AnimatedPanel& panel(fw::Engine& engine, fw::SceneObject& parent, const std::string& name,
                         const Place& place, bool shown = false);
// A round or rounded button with a label.
fw::Button& button(fw::Engine& engine, fw::SceneObject& parent, const std::string& name,
                   const std::string& label, const Place& place, const glm::vec4& color,
                   fw::ImageShape shape = fw::ImageShape::Circle);
// A red slash with a white rim across a button, leaving its symbol readable; inactive until
// the switch is off.
fw::Image& slash(fw::Engine& engine, fw::SceneObject& parent, const std::string& name, float size);

}  // namespace GAME::Content::Ui
