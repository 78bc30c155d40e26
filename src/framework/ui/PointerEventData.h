#pragma once
// What a screen element hears about a pointer gesture.
#include <glm/glm.hpp>

namespace pm::framework {

struct PointerEventData {
    glm::vec2 position{0.0f};       // screen pixels, y up
    glm::vec2 delta{0.0f};          // movement since the previous drag event, screen pixels
    glm::vec2 pressPosition{0.0f};  // where the press began
    bool dragging = false;
};

struct MoveEventData {
    glm::vec2 moveVector{0.0f};  // a navigation move from keys or a pad
};

// Components on a screen element that derive from this receive its pointer events. Each
// event goes to the top-most element under the pointer that takes that kind of event (or to
// the element the press or drag began on).
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual void onPointerEnter(const PointerEventData&) {}
    virtual void onPointerExit(const PointerEventData&) {}
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
    virtual void onMove(const MoveEventData&) {}
};

}  // namespace pm::framework
