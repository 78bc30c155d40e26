/*
 * Flattens the enabled canvases into one list in draw order, giving each element its frame,
 * accumulated alpha and canvas scale. walk() sorts the outermost canvases, and walkObject() goes
 * through each tree depth first with parents ahead of their children, so later entries cover
 * earlier ones.
 */
#include "framework/ui/UiTreeWalker.h"

#include <algorithm>

#include "framework/core/Engine.h"
#include "framework/ui/AnimatedPanel.h"
#include "framework/ui/Canvas.h"

namespace pm::framework {

namespace {

bool insideAnotherCanvas(const SceneObject& object) {
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        if (o->getComponent<Canvas>()) return true;
    }
    return false;
}

}  // namespace

void UiTreeWalker::walk(const Engine& engine, const glm::vec2& screenPixels,
                        std::vector<Element>& out) {
    out.clear();
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine.findAll<Canvas>()) {
        // A canvas inside another one is drawn as part of that one's tree.
        if (c->enabled() && !insideAnotherCanvas(c->sceneObject())) canvases.push_back(c);
    }
    // The stable sort keeps canvases with equal sortOrder in the order findAll() gave them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : canvases) {
        walkObject(c->sceneObject(), UiFrame::screen(screenPixels), 1.0f, c->scaleFor(screenPixels),
                   screenPixels, out);
    }
}

void UiTreeWalker::walkObject(SceneObject& object, const UiFrame& parent, float parentAlpha,
                              float scale, const glm::vec2& screenPixels,
                              std::vector<Element>& out) {
    // Returning here drops the whole subtree, so each child needs only its own flags checked.
    if (!object.activeSelf() || object.destroyed()) return;
    Element element;
    element.object = &object;
    // A nested canvas starts again from the full screen with its own scale, but still inherits the
    // alpha of the panels above it.
    if (const Canvas* canvas = object.getComponent<Canvas>()) {
        scale = canvas->scaleFor(screenPixels);
        element.frame = UiFrame::screen(screenPixels);
    } else {
        element.frame = parent.child(object, scale);
    }
    element.alpha = parentAlpha;
    // Visibility multiplies down the tree: a panel at 0.5 inside another at 0.5 gives its contents
    // 0.25.
    if (const AnimatedPanel* panel = object.getComponent<AnimatedPanel>())
        element.alpha *= panel->visibility();
    element.canvasScale = scale;
    out.push_back(element);
    const UiFrame frame = element.frame;
    const float alpha = element.alpha;
    for (const auto& child : object.children())
        walkObject(*child, frame, alpha, scale, screenPixels, out);
}

}  // namespace pm::framework
