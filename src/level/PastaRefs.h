#pragma once
// One pasta sheet of the grid.
#include <glm/glm.hpp>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/render/MeshRenderer.h"

namespace GAME::Level {

class PastaRefs : public pm::framework::Component {
public:
    pm::framework::Ref<pm::framework::MeshRenderer> renderer;        // the sheet's outside
    pm::framework::Ref<pm::framework::MeshRenderer> insideRenderer;  // its inside
    bool sliceAble = false;
    bool moveAble = false;
    glm::vec4 currentColor{0.0f};
    pm::framework::Ref<pm::framework::SceneObject> pastaParticleObject;
    int row = 0;
};

}  // namespace GAME::Level
