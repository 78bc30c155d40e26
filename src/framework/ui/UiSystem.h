#pragma once
// Pointer events for screen elements: hit tests against the canvas' images, a drag threshold,
// press and drag capture. Drawing the canvases belongs to the RenderSystem.
#include <memory>

#include "framework/core/EngineSystem.h"

namespace pm::platform {
class PointerInput;
}

namespace pm::framework {

class Engine;

class UiSystem : public EngineSystem {
public:
    static constexpr float kDragThresholdPixels = 10.0f;

    UiSystem(Engine& engine, pm::platform::PointerInput& input);
    ~UiSystem() override;
    void pointerNotices() override;
    // True while the pointer is over an element that takes pointer events.
    bool pointerOverUi() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm::framework
