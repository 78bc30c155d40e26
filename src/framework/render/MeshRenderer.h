#pragma once
// Draws a mesh at its scene object's transform with one material per submesh.
#include <vector>

#include "framework/core/Component.h"
#include "framework/render/Material.h"
#include "framework/render/Mesh.h"

namespace pm::framework {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, std::vector<Material> materials)
        : mesh(std::move(mesh)), materials(std::move(materials)) {}

    // The first material, as "the renderer's material".
    Material& material() {
        if (materials.empty()) materials.emplace_back();
        return materials.front();
    }

    MeshPtr mesh;
    std::vector<Material> materials;
    bool castShadows = true;
};

}  // namespace pm::framework
