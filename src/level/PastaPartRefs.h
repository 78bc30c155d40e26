#pragma once
// One cut pasta part: a capsule-shaped piece stretched to the cut length.
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/physics/Collider.h"
#include "framework/physics/Rigidbody.h"
#include "framework/render/MeshRenderer.h"

namespace GAME::Level {

class PastaPartRefs : public pm::framework::Component {
public:
    pm::framework::Ref<pm::framework::SceneObject> cylinder;  // stretched to the cut length
    pm::framework::Ref<pm::framework::SceneObject> cap1;      // the two rounded ends
    pm::framework::Ref<pm::framework::SceneObject> cap2;
    pm::framework::Ref<pm::framework::Rigidbody> body;
    pm::framework::Ref<pm::framework::CapsuleCollider> coll;
    std::vector<pm::framework::Ref<pm::framework::MeshRenderer>> renderers;
    pm::framework::Ref<pm::framework::MeshRenderer> insideRenderer;
    bool landed = false;
    float size = 0.0f;
    std::vector<pm::framework::Ref<pm::framework::SceneObject>> pastaParticles;
    glm::vec3 startScale{1.0f};  // the template's scale, before any cut reshapes it
};

}  // namespace GAME::Level
