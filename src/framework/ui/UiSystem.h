#pragma once
// Pointer events for screen elements: hit tests against the canvases' images and texts, a
// drag threshold, press and drag capture; and the list of what to draw, for the renderer.
// Its owner registers it with the engine (addSystem) and provides it as a service, which
// canvases ask for the screen size.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/EngineSystem.h"
#include "framework/ui/UiDrawItem.h"

namespace pm::platform {
class PointerInput;
}

namespace pm::framework {

class Engine;
class SceneObject;

class UiSystem : public EngineSystem {
public:
    static constexpr float kDragThresholdPixels = 10.0f;

    UiSystem(Engine& engine, pm::platform::PointerInput& input);
    ~UiSystem() override;
    void pointerNotices() override;
    // True while the pointer is over an element that takes pointer events.
    bool pointerOverUi() const;

    // The pointer's screen in pixels; the default window size until the pointer knows one.
    glm::vec2 screenSize() const;
    // The top-most active image or text with raycastTarget under the screen point, or null.
    SceneObject* raycast(const glm::vec2& screenPoint) const;
    // Everything to draw over the scene now, in draw order (clears the list first).
    void collectDrawList(std::vector<UiDrawItem>& out) const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm::framework
