#pragma once

#include <glm/geometric.hpp>

#include "platform/render/MeshData.h"

namespace pm::platform::testing {

// Volume enclosed by a closed mesh; positive when every triangle faces outwards.
inline float signedVolume(const MeshData& mesh) {
    float volume = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[i]];
        const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

// Triangles whose winding disagrees with the normals stored at their corners.
inline int trianglesAgainstTheirNormals(const MeshData& mesh) {
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a],
                                    mesh.positions[c] - mesh.positions[a]);
        if (glm::length(face) < 1e-9f) continue;  // degenerate: faces nowhere
        glm::vec3 stored = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        if (glm::dot(face, stored) <= 0.0f) ++wrong;
    }
    return wrong;
}

}  // namespace pm::platform::testing
