#pragma once
// A coloured rectangle, optionally textured or shaped, that can receive pointer events.
#include <memory>

#include <glm/glm.hpp>

#include "framework/core/Component.h"

namespace pm::framework {

class Texture;

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring };

class Image : public Component {
public:
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> texture;
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 24.0f;  // canvas units, for rounded rectangles
    float fillAmount = 1.0f;     // horizontal fill from the left, 0..1
    bool raycastTarget = true;   // takes part in pointer hit tests
};

}  // namespace pm::framework
