#pragma once
// What a screen element hears about a pointer gesture.
#include <cstdint>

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

// The kinds of pointer event, as bits, so a handler can say which ones it takes.
enum class UiPointerEvent : std::uint32_t {
    Enter = 1u << 0,
    Exit = 1u << 1,
    Down = 1u << 2,
    Up = 1u << 3,
    Click = 1u << 4,
    BeginDrag = 1u << 5,
    Drag = 1u << 6,
    EndDrag = 1u << 7,
    Move = 1u << 8,
};
using UiPointerEventMask = std::uint32_t;
constexpr UiPointerEventMask kAllUiPointerEvents = 0x1ffu;
constexpr UiPointerEventMask operator|(UiPointerEvent a, UiPointerEvent b) {
    return static_cast<UiPointerEventMask>(a) | static_cast<UiPointerEventMask>(b);
}
constexpr UiPointerEventMask operator|(UiPointerEventMask a, UiPointerEvent b) {
    return a | static_cast<UiPointerEventMask>(b);
}
constexpr bool takes(UiPointerEventMask mask, UiPointerEvent kind) {
    return (mask & static_cast<UiPointerEventMask>(kind)) != 0;
}

// Components on a screen element that derive from this receive its pointer events. Each
// event goes to the top-most element under the pointer that takes that kind of event (or to
// the element the press or drag began on).
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    // The kinds this handler takes. An element that does not take a kind lets it pass to
    // its nearest ancestor that does, so a button inside a draggable panel leaves the drag
    // to the panel.
    virtual UiPointerEventMask uiPointerEvents() const { return kAllUiPointerEvents; }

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
