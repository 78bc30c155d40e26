/*
 * Turns placed procedural parts into a mesh and a material list that agree slot by slot. The
 * builder keeps one colour per slot and passes the slot number on with the geometry, and build
 * emits the materials in that same order.
 */
#include "content/meshes/MeshKit.h"

#include <algorithm>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "framework/core/Transform.h"

namespace GAME::Content {

glm::mat4 place(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    // Factors on the right reach a vertex first, so a part is scaled along its own axes, then
    // turned, then moved.
    m *= glm::mat4_cast(pm::framework::Transform::fromEuler(eulerDegrees));
    return glm::scale(m, scale);
}

pm::framework::MeshPtr makeMesh(std::string name, MeshData data) {
    return std::make_shared<const pm::framework::Mesh>(
        pm::framework::Mesh{std::move(name), std::move(data)});
}

ModelBuilder& ModelBuilder::add(const MeshData& part, const glm::mat4& placement,
                                const glm::vec4& colour) {
    // Colours match by exact float equality. With two stored, a new one gets slot 2; the index is
    // taken before push_back can invalidate the iterator.
    auto it = std::find(colours_.begin(), colours_.end(), colour);
    const int slot = static_cast<int>(it - colours_.begin());
    if (it == colours_.end()) colours_.push_back(colour);
    builder_.add(part, placement, slot);
    return *this;
}

ModelBuilder& ModelBuilder::addToSlot(const MeshData& part, const glm::mat4& placement, int slot,
                                      const glm::vec4& colour) {
    // The slot must not be negative, as the cast would wrap. Using a slot again recolours the
    // parts already in it.
    if (colours_.size() <= static_cast<std::size_t>(slot))
        colours_.resize(static_cast<std::size_t>(slot) + 1, glm::vec4(1.0f));
    colours_[static_cast<std::size_t>(slot)] = colour;
    builder_.add(part, placement, slot);
    return *this;
}

Model ModelBuilder::build() const {
    Model model;
    model.mesh = makeMesh(name_, builder_.build());
    for (const glm::vec4& c : colours_) model.materials.push_back({c, nullptr});
    return model;
}

void addBoxBetween(ModelBuilder& builder, const glm::vec3& min, const glm::vec3& max, int slot,
                   const glm::vec4& colour) {
    // Corners (0, 0, 0) and (2, 4, 6) give a box of size (2, 4, 6) centred on (1, 2, 3).
    builder.addToSlot(Shape::box(max - min), place((min + max) * 0.5f), slot, colour);
}

}  // namespace GAME::Content
