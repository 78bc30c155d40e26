#pragma once
// The twelve objects to throw, in the order of the level's list (each object's picture has the
// same index). Every model is centred on its origin and stays under 300 triangles.
#include <array>
#include <string_view>
#include <vector>

#include "content/meshes/MeshKit.h"

namespace GAME::Content {

// The names decide where an object rests on the tray and how it grows in flight, so they are
// exactly the words the game looks for.
inline constexpr std::array<std::string_view, 12> kThrowObjectNames{
    "Key",      "ChickenLeg", "Cheese",   "Diamond1", "House", "Ham",
    "Diamond2", "Steak",      "Diamond3", "Sprout",   "Candy", "WaterMelon"};

struct ThrowObjectModel {
    Model model;
    glm::vec3 colliderSize{1.0f};        // a box around the model, centred on its origin
    std::vector<glm::vec4> mainColours;  // the colours the picture is drawn in
};

// The model for one of kThrowObjectNames.
ThrowObjectModel throwObjectModel(std::string_view name);

}  // namespace GAME::Content
