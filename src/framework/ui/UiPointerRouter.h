#pragma once
// The pointer's gesture state for screen elements, fed once a frame with what is under the
// pointer. It decides which element hears which event:
// - enter and exit go to every element whose subtree the pointer enters or leaves;
// - down goes to the nearest element (from the top-most one under the pointer, up through
//   its parents) that takes down; up, click and drags are aimed the same way at the press;
// - up reaches the pressed element wherever the release happens; click only when the
//   release is over the same click target and no drag began;
// - a drag begins once the held pointer is more than the threshold from the press, and each
//   drag step's delta is the movement since the previous one (the first step's since the
//   press, so the steps add up to the whole movement).
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/Ref.h"
#include "framework/ui/PointerEventData.h"

namespace pm::framework {

class SceneObject;

class UiPointerRouter {
public:
    struct PointerState {
        glm::vec2 position{0.0f};
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        bool held = false;
    };

    explicit UiPointerRouter(float dragThresholdPixels) : dragThreshold_(dragThresholdPixels) {}

    // hit is the top-most element under the pointer now, or null.
    void update(const PointerState& pointer, SceneObject* hit);
    bool pressActive() const { return press_.active; }
    bool dragging() const { return press_.dragging; }

    // The nearest object from `from` up through its parents with an active handler taking kind.
    static SceneObject* nearestTaking(SceneObject* from, UiPointerEvent kind);

private:
    struct Press {
        bool active = false;
        bool dragging = false;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastDragPosition{0.0f};
        Ref<SceneObject> downTarget;
        Ref<SceneObject> upTarget;
        Ref<SceneObject> clickTarget;
        Ref<SceneObject> dragTarget;
    };

    void hover(SceneObject* hit, const glm::vec2& position);
    void press(SceneObject* hit, const glm::vec2& position);
    void dragStep(const glm::vec2& position);
    void release(SceneObject* hit, const glm::vec2& position);
    PointerEventData data(const glm::vec2& position,
                          const glm::vec2& delta = glm::vec2(0.0f)) const;

    float dragThreshold_;
    std::vector<Ref<SceneObject>> hoverChain_;  // the hovered element, then its parents
    Press press_;
};

}  // namespace pm::framework
