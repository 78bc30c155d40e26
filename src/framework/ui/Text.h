#pragma once
// A text label drawn with the game's font inside its element's rectangle.
#include <string>

#include <glm/glm.hpp>

#include "framework/core/Component.h"

namespace pm::framework {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    std::string text;
    float fontSize = 64.0f;  // canvas units
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlign align = TextAlign::Center;
    bool raycastTarget = false;
};

}  // namespace pm::framework
