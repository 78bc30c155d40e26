/*
 * Works out an element's placement on demand, climbing to the nearest canvas and then laying
 * frames out from there down, with nothing cached between calls.
 */
#include "framework/ui/UiRect.h"

#include <vector>

#include "framework/core/SceneObject.h"
#include "framework/ui/Canvas.h"

namespace pm::framework {

Canvas* UiRect::canvas() const {
    for (SceneObject* o = &sceneObject(); o; o = o->parent()) {
        if (Canvas* c = o->getComponent<Canvas>()) return c;
    }
    return nullptr;
}

float UiRect::canvasScale() const {
    const Canvas* c = canvas();
    return c ? c->scale() : 1.0f;
}

UiFrame UiRect::frame() const {
    std::vector<const SceneObject*> chain;
    const Canvas* root = nullptr;
    for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
        // The canvas object itself stays out of the chain because its frame is the whole screen,
        // whatever its own layout says.
        if ((root = o->getComponent<Canvas>())) break;
        chain.push_back(o);
    }
    // Outside a canvas the element is laid out on a default-sized screen at scale 1.
    const glm::vec2 screen = root ? root->screenSize() : Canvas::kDefaultScreenPixels;
    const float scale = root ? root->scaleFor(screen) : 1.0f;
    UiFrame frame = UiFrame::screen(screen);
    // The chain was gathered from the element upwards, and each frame needs its parent's finished
    // first, so it is applied in reverse.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = frame.child(**it, scale);
    return frame;
}

ScreenRect UiRect::screenRect() const {
    return frame().bounds();
}

}  // namespace pm::framework
