/*
 * Creates the objects that the screen layouts are made of. element is the base: it makes a named
 * child and copies a Place into its UiRect; text, panel, button and slash build on it, while image
 * adds a picture to an object that exists already. The functions return references to what they
 * made, so a caller can go on setting fields.
 */
#include "content/screens/UiKit.h"

#include "framework/ui/Canvas.h"

namespace GAME::Content::Ui {

namespace {
const glm::vec4 kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kCrossColor{0.86f, 0.16f, 0.16f, 1.0f};
}  // namespace

fw::SceneObject& screenCanvas(fw::Engine& engine, const std::string& name, int sortOrder) {
    auto& root = engine.createObject(name);
    auto& canvas = root.addComponent<fw::Canvas>();
    canvas.screenMatchMode = fw::Canvas::ScreenMatchMode::Expand;
    canvas.sortOrder = sortOrder;
    root.addComponent<fw::UiRect>();
    return root;
}

fw::SceneObject& element(fw::Engine& engine, fw::SceneObject& parent, const std::string& name,
                         const Place& place) {
    auto& object = engine.createObject(name, &parent);
    auto& rect = object.addComponent<fw::UiRect>();
    rect.anchorMin = place.anchor;
    // A negative x in anchorMax, the default of Place, means no stretch: both anchors become one
    // point and size is the element's own size. fill() gives (1, 1) with size 0, which spans the
    // whole parent.
    rect.anchorMax = place.anchorMax.x < 0.0f ? place.anchor : place.anchorMax;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return object;
}

fw::Image& image(fw::SceneObject& object, const glm::vec4& color, fw::ImageShape shape,
                 bool raycastTarget) {
    auto& img = object.addComponent<fw::Image>();
    img.color = color;
    img.shape = shape;
    img.raycastTarget = raycastTarget;
    return img;
}

fw::Text& text(fw::Engine& engine, fw::SceneObject& parent, const std::string& name,
               const std::string& content, float fontSize, const glm::vec4& color,
               const Place& place) {
    auto& object = element(engine, parent, name, place);
    auto& label = object.addComponent<fw::Text>();
    label.text = content;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

fw::AnimatedPanel& panel(fw::Engine& engine, fw::SceneObject& parent, const std::string& name,
                         const Place& place, bool shown) {
    auto& object = element(engine, parent, name, place);
    auto& p = object.addComponent<fw::AnimatedPanel>();
    if (!shown) object.setActive(false);
    return p;
}

fw::Button& button(fw::Engine& engine, fw::SceneObject& parent, const std::string& name,
                   const std::string& label, const Place& place, const glm::vec4& color,
                   fw::ImageShape shape) {
    auto& object = element(engine, parent, name, place);
    image(object, color, shape, true);
    auto& b = object.addComponent<fw::Button>();
    // The label's font size follows the height in place: 120 gives 40.8. A place of height 0, as
    // fill() has, would give a font size of 0, so a label needs a real height here.
    if (!label.empty())
        text(engine, object, name + "Label", label, place.size.y * 0.34f, kLabelColor, fill());
    return b;
}

// For size 100 the thickness is 14: the rim is 100 x 24 and the bar 90 x 14, which leaves 5 units
// of white all round. The bar is the rim's child, so it turns by 45 degrees and hides with it.
fw::Image& slash(fw::Engine& engine, fw::SceneObject& parent, const std::string& name, float size) {
    const float thickness = size * 0.14f;
    auto& object =
        element(engine, parent, name, {{0.5f, 0.5f}, {0.0f, 0.0f}, {size, thickness + 10.0f}});
    object.transform().setLocalEulerAngles({0.0f, 0.0f, 45.0f});
    auto& rim = image(object, kLabelColor, fw::ImageShape::RoundedRectangle);
    rim.cornerRadius = thickness * 0.5f + 5.0f;
    auto& bar = element(engine, object, name + "Bar",
                        {{0.5f, 0.5f}, {0.0f, 0.0f}, {size - 10.0f, thickness}});
    image(bar, kCrossColor, fw::ImageShape::RoundedRectangle).cornerRadius = thickness * 0.5f;
    object.setActive(false);
    return rim;
}

}  // namespace GAME::Content::Ui
