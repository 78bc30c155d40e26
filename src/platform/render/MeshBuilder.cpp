/*
 * Merges placed meshes into one by growing a single shared vertex list and a separate index list
 * for each slot. Each add first appends the transformed vertices, which yields the offset where
 * they start, and then appends the triangles, shifted by that offset, to the lists of their slots.
 * The lists are joined only in build(), which is why submeshes come out in slot order whatever the
 * order of the adds.
 */
#include "platform/render/MeshBuilder.h"

#include <stdexcept>
#include <utility>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace pm::platform {

MeshBuilder& MeshBuilder::add(const MeshData& mesh, const glm::mat4& transform, int slot) {
    if (slot < 0) throw std::invalid_argument("MeshBuilder: negative material slot");
    std::uint32_t base = appendVertices(mesh, transform);
    appendRange(mesh, transform, base, {0, static_cast<std::uint32_t>(mesh.indices.size())}, slot);
    return *this;
}

MeshBuilder& MeshBuilder::addKeepingSlots(const MeshData& mesh, const glm::mat4& transform,
                                          int firstSlot) {
    if (firstSlot < 0) throw std::invalid_argument("MeshBuilder: negative material slot");
    // The vertices go in once and all submeshes share the same base, so corners used by several
    // submeshes are not duplicated.
    std::uint32_t base = appendVertices(mesh, transform);
    for (std::size_t i = 0; i < mesh.submeshCount(); ++i)
        appendRange(mesh, transform, base, mesh.submesh(i), firstSlot + static_cast<int>(i));
    return *this;
}

std::uint32_t MeshBuilder::appendVertices(const MeshData& mesh, const glm::mat4& transform) {
    // Checked before anything is appended, so a mesh refused here leaves the builder as it was.
    if (mesh.normals.size() != mesh.positions.size() ||
        (!mesh.uvs.empty() && mesh.uvs.size() != mesh.positions.size()))
        throw std::invalid_argument("MeshBuilder: normals and uvs must match the positions");
    auto base = static_cast<std::uint32_t>(vertices_.positions.size());
    // Normals need the inverse transpose so that non-uniform scales keep them perpendicular.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        vertices_.positions.push_back(glm::vec3(transform * glm::vec4(mesh.positions[i], 1.0f)));
        vertices_.normals.push_back(glm::normalize(normalMatrix * mesh.normals[i]));
    }
    // Keeps uvs either empty or one per position. When the first mesh with uvs arrives, earlier
    // vertices get zeros: after 8 vertices without uvs, a mesh of 4 with them resizes the list to
    // 8 and then fills it to 12.
    if (!mesh.uvs.empty() && !anyUvs_) {
        anyUvs_ = true;
        vertices_.uvs.resize(base, glm::vec2(0.0f));
    }
    if (anyUvs_) {
        if (mesh.uvs.empty())
            vertices_.uvs.resize(vertices_.positions.size(), glm::vec2(0.0f));
        else
            vertices_.uvs.insert(vertices_.uvs.end(), mesh.uvs.begin(), mesh.uvs.end());
    }
    return base;
}

void MeshBuilder::appendRange(const MeshData& mesh, const glm::mat4& transform, std::uint32_t base,
                              Submesh range, int slot) {
    // Slots skipped over get empty lists: using slot 3 first creates slots 0 to 3.
    if (static_cast<std::size_t>(slot) >= slotIndices_.size()) slotIndices_.resize(slot + 1);
    std::vector<std::uint32_t>& out = slotIndices_[slot];
    // A mirroring transform turns clockwise triangles anticlockwise: swap two corners back.
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    std::uint32_t end = range.firstIndex + range.indexCount;
    // Only whole triples are taken, so a range of 7 indices gives two triangles and drops the last
    // index.
    for (std::uint32_t i = range.firstIndex; i + 3 <= end; i += 3) {
        std::uint32_t a = mesh.indices.at(i), b = mesh.indices.at(i + 1),
                      c = mesh.indices.at(i + 2);
        if (mirrored) std::swap(b, c);
        out.insert(out.end(), {base + a, base + b, base + c});
    }
}

MeshData MeshBuilder::build() const {
    // vertices_ never holds indices or submeshes itself, so the copy starts without them and
    // build() can be called again after further adds.
    MeshData result = vertices_;
    for (const std::vector<std::uint32_t>& indices : slotIndices_) {
        // Lists of 6, 0 and 3 indices become the ranges {0, 6}, {6, 0} and {6, 3}.
        auto first = static_cast<std::uint32_t>(result.indices.size());
        result.indices.insert(result.indices.end(), indices.begin(), indices.end());
        result.submeshes.push_back({first, static_cast<std::uint32_t>(indices.size())});
    }
    return result;
}

MeshData MeshBuilder::mergeOneSubmeshEach(const std::vector<Part>& parts) {
    MeshBuilder builder;
    int slot = 0;
    for (const Part& part : parts) builder.add(part.mesh, part.transform, slot++);
    return builder.build();
}

MeshData MeshBuilder::mergeIntoOneSubmesh(const std::vector<Part>& parts) {
    MeshBuilder builder;
    for (const Part& part : parts) builder.add(part.mesh, part.transform, 0);
    return builder.build();
}

MeshData MeshBuilder::transformed(const MeshData& mesh, const glm::mat4& transform) {
    MeshBuilder builder;
    builder.addKeepingSlots(mesh, transform);
    return builder.build();
}

}  // namespace pm::platform
