#pragma once
// Lays out every active canvas' tree for one pass and lists its elements in draw order:
// canvases by sortOrder (scene order among equals), then parents before children and
// earlier siblings before later ones, so a later entry is drawn over an earlier one.
#include <vector>

#include <glm/glm.hpp>

#include "framework/ui/UiFrame.h"

namespace pm::framework {

class Engine;
class SceneObject;

class UiTreeWalker {
public:
    struct Element {
        SceneObject* object = nullptr;
        UiFrame frame;
        float alpha = 1.0f;  // the product of the animated panels' visibility on the way down
        float canvasScale = 1.0f;
    };

    static void walk(const Engine& engine, const glm::vec2& screenPixels,
                     std::vector<Element>& out);

private:
    static void walkObject(SceneObject& object, const UiFrame& parent, float parentAlpha,
                           float scale, const glm::vec2& screenPixels, std::vector<Element>& out);
};

}  // namespace pm::framework
