#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/MeshData.h"

namespace pm::platform {

// Puts several meshes, each placed by its own transform, into one mesh whose submeshes are
// material slots. Parts given the same slot share a submesh, so a truck can be modelled from
// many boxes with four slots (body, cabin, wheels, trim) and still cost four draws.
class MeshBuilder {
  public:
    // Appends every triangle of mesh, whatever its own submeshes, to the given slot.
    MeshBuilder& add(const MeshData& mesh, const glm::mat4& transform, int slot = 0);
    // Appends mesh keeping its submeshes apart: submesh i goes to slot firstSlot + i.
    MeshBuilder& addKeepingSlots(const MeshData& mesh, const glm::mat4& transform,
                                 int firstSlot = 0);

    // Submeshes are ordered by slot; a slot that received nothing is an empty range.
    MeshData build() const;

    // Shorthands: one submesh per part (in order), or everything in one submesh.
    struct Part {
        const MeshData& mesh;
        glm::mat4 transform;
    };
    static MeshData mergeOneSubmeshEach(const std::vector<Part>& parts);
    static MeshData mergeIntoOneSubmesh(const std::vector<Part>& parts);
    static MeshData transformed(const MeshData& mesh, const glm::mat4& transform);

  private:
    std::uint32_t appendVertices(const MeshData& mesh, const glm::mat4& transform);
    void appendRange(const MeshData& mesh, const glm::mat4& transform, std::uint32_t base,
                     Submesh range, int slot);

    MeshData vertices_;
    bool anyUvs_ = false;
    std::vector<std::vector<std::uint32_t>> slotIndices_;
};

}  // namespace pm::platform
