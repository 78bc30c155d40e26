#pragma once
// Small helpers for modelling from the procedural meshes: placements as matrices, a model
// builder with one material slot per colour, and the record a model hands to its template.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/render/Material.h"
#include "framework/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFactory.h"

namespace GAME::Content {

using pm::platform::Axis;
using pm::platform::MeshData;
using Shape = pm::platform::MeshFactory;

// Translation, then Euler angles in degrees (z, then x, then y, as transforms apply them),
// then scale.
glm::mat4 place(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                const glm::vec3& scale = glm::vec3(1.0f));

pm::framework::MeshPtr makeMesh(std::string name, MeshData data);

// A mesh with its materials, ready for a MeshRenderer.
struct Model {
    pm::framework::MeshPtr mesh;
    std::vector<pm::framework::Material> materials;
};

// Collects parts into colour slots: the first use of a colour opens a new slot, so parts of
// one colour share a submesh and cost one draw.
class ModelBuilder {
  public:
    explicit ModelBuilder(std::string name) : name_(std::move(name)) {}
    ModelBuilder& add(const MeshData& part, const glm::mat4& placement, const glm::vec4& colour);
    // Puts the part in a fixed slot; slots between are left empty with a white material.
    ModelBuilder& addToSlot(const MeshData& part, const glm::mat4& placement, int slot,
                            const glm::vec4& colour);
    Model build() const;

  private:
    std::string name_;
    pm::platform::MeshBuilder builder_;
    std::vector<glm::vec4> colours_;
};

// A box spanning two corners, into one material slot (how the trucks are modelled).
void addBoxBetween(ModelBuilder& builder, const glm::vec3& min, const glm::vec3& max, int slot,
                   const glm::vec4& colour);

}  // namespace GAME::Content
