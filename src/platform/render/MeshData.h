#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace pm::platform {

// A range of a mesh's index list drawn with one material slot.
struct Submesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangle mesh in the mesh's own space, ready to upload. Triangles wind clockwise when seen
// from the side their normal points to (the front face in the game's left-handed world), so
// cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;  // empty, or one per position
    std::vector<std::uint32_t> indices;
    // One entry per material slot; a mesh with no entry is drawn as one slot over all indices.
    std::vector<Submesh> submeshes;

    std::size_t triangleCount() const { return indices.size() / 3; }
    std::size_t submeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
    Submesh submesh(std::size_t slot) const;
};

}  // namespace pm::platform
