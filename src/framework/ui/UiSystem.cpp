/*
 * Connects the canvases' elements to pointer input on one side and to the renderer on the other. A
 * pointer pass samples the input, flattens the tree with UiTreeWalker, finds the top-most element
 * that accepts raycasts and hands it to UiPointerRouter, which delivers the events. Collecting the
 * draw list makes its own walk and turns enabled images and texts into draw items. Both share the
 * element buffer in Impl, which each walk clears and refills, so its contents hold only until the
 * next one.
 */
#include "framework/ui/UiSystem.h"

#include "framework/core/Engine.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiPointerRouter.h"
#include "framework/ui/UiTreeWalker.h"
#include "platform/input/PointerInput.h"

namespace pm::framework {

namespace {

// Checks only the component's own enabled flag, since the walk has already left out inactive
// objects. One accepting image or text is enough, even if another on the same object declines.
bool takesRaycasts(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget)
            return true;
        if (auto* text = dynamic_cast<const Text*>(c.get()); text && text->raycastTarget)
            return true;
    }
    return false;
}

// Fills in the geometry that images and texts share. Corner and size are unrotated, so the
// renderer has to apply the turn about the pivot itself.
UiDrawItem placed(const UiTreeWalker::Element& element) {
    UiDrawItem item;
    item.object = element.object;
    item.corner = element.frame.drawnCorner();
    item.size = element.frame.drawnSize();
    item.rotationDegrees = element.frame.rotationDegrees();
    item.pivot = element.frame.pivotFraction();
    return item;
}

}  // namespace

struct UiSystem::Impl {
    Impl(Engine& e, pm::platform::PointerInput& i) : engine(e), input(i) {}

    Engine& engine;
    pm::platform::PointerInput& input;
    // Lives across frames because it holds the open press and the hovered chain.
    UiPointerRouter router{kDragThresholdPixels};
    // Written by pointerNotices() and left unchanged until its next run.
    bool overUi = false;
    // Reused every pass so a frame's walk does not allocate once the UI has settled.
    mutable std::vector<UiTreeWalker::Element> elements;

    // Expects elements to be freshly walked. It scans backwards because later elements are drawn
    // over earlier ones, and it tests the whole rectangle, whatever the image's shape or fill.
    SceneObject* topmostAt(const glm::vec2& point) const {
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if (takesRaycasts(*it->object) && it->frame.contains(point)) return it->object;
        }
        return nullptr;
    }
};

UiSystem::UiSystem(Engine& engine, pm::platform::PointerInput& input)
    : impl_(std::make_unique<Impl>(engine, input)) {}

UiSystem::~UiSystem() = default;

glm::vec2 UiSystem::screenSize() const {
    const auto& input = impl_->input;
    // Both sides must be known; a single zero falls back to the default, so layout does not run on
    // an empty screen.
    if (input.screenWidth() > 0 && input.screenHeight() > 0) {
        return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
    }
    return Canvas::kDefaultScreenPixels;
}

SceneObject* UiSystem::raycast(const glm::vec2& screenPoint) const {
    // Walks again on every call so the answer matches the current layout. This overwrites the
    // shared buffer, so it must not be called while looping over elements.
    UiTreeWalker::walk(impl_->engine, screenSize(), impl_->elements);
    return impl_->topmostAt(screenPoint);
}

void UiSystem::pointerNotices() {
    Impl& m = *impl_;
    UiPointerRouter::PointerState state;
    state.position = m.input.position();
    state.pressedThisFrame = m.input.pressedThisFrame();
    state.releasedThisFrame = m.input.releasedThisFrame();
    state.held = m.input.held();
    SceneObject* hit = raycast(state.position);
    // An element counts here even if it has no pointer handler, so a plain image with
    // raycastTarget set also covers the scene behind it.
    m.overUi = hit != nullptr;
    // The router is updated even when nothing is hit, as it still has exits, drags and releases to
    // deliver.
    m.router.update(state, hit);
}

bool UiSystem::pointerOverUi() const {
    return impl_->overUi;
}

void UiSystem::collectDrawList(std::vector<UiDrawItem>& out) const {
    out.clear();
    UiTreeWalker::walk(impl_->engine, screenSize(), impl_->elements);
    for (const UiTreeWalker::Element& element : impl_->elements) {
        // An object with both an image and a text yields two items, drawn in the order of its
        // components.
        for (const auto& c : element.object->components()) {
            if (!c->enabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(c.get())) {
                UiDrawItem item = placed(element);
                item.kind = UiDrawItem::Kind::Image;
                item.color = image->color;
                // Only alpha is faded: 0.8 on a panel at 0.5 is drawn at 0.4.
                item.color.a *= element.alpha;
                item.texture = image->texture.get();
                item.shape = image->shape;
                // The canvas scale is not part of the frame's matrix, so both factors are needed.
                // A radius of 24 at canvas scale 0.5, on an element enlarged 2 times, comes to 24
                // pixels.
                item.cornerRadius =
                    image->cornerRadius * element.canvasScale * element.frame.verticalScale();
                item.fillAmount = image->fillAmount;
                out.push_back(std::move(item));
            } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
                UiDrawItem item = placed(element);
                item.kind = UiDrawItem::Kind::Text;
                item.color = text->color;
                item.color.a *= element.alpha;
                item.text = text->text;
                item.fontPixels =
                    text->fontSize * element.canvasScale * element.frame.verticalScale();
                item.align = text->align;
                out.push_back(std::move(item));
            }
        }
    }
}

}  // namespace pm::framework
