#pragma once
// One thing the UI asks the renderer to draw over the scene, in screen pixels (origin at the
// bottom-left, y up). Items come in draw order: later ones cover earlier ones.
#include <string>

#include <glm/glm.hpp>

#include "framework/ui/Image.h"
#include "framework/ui/ScreenRect.h"
#include "framework/ui/Text.h"

namespace pm::framework {

class Texture;
class SceneObject;

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const SceneObject* object = nullptr;  // the element, valid until the end of the frame

    // The unrotated rectangle: its bottom-left corner and size, turned anticlockwise by
    // rotationDegrees about the point at pivot (a fraction of the size).
    glm::vec2 corner{0.0f};
    glm::vec2 size{0.0f};
    float rotationDegrees = 0.0f;
    glm::vec2 pivot{0.5f};
    // The element's colour with the alpha of every animated panel above it multiplied in.
    glm::vec4 color{1.0f};

    // Images.
    const Texture* texture = nullptr;  // kept alive by the image
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0.0f;  // screen pixels
    float fillAmount = 1.0f;    // horizontal fill from the left

    // Texts.
    std::string text;
    float fontPixels = 0.0f;
    TextAlign align = TextAlign::Center;

    ScreenRect rect() const { return {corner, corner + size}; }
};

}  // namespace pm::framework
