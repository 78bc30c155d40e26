/*
 * Builds a mesh by appending vertices to three parallel arrays and triangles to an index list. The
 * flat helpers make their own vertices and then pass through the same winding step as triangles of
 * shared vertices, so which side is the front is settled in one place.
 */
#include "platform/render/MeshWriter.h"

#include <utility>

#include <glm/geometric.hpp>

namespace pm::platform {

std::uint32_t MeshWriter::vertex(const glm::vec3& position, const glm::vec3& normal,
                                 const glm::vec2& uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshWriter::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                          const glm::vec3& outward) {
    const auto& p = mesh_.positions;
    // Corners (0,0,0), (1,0,0), (0,1,0) have a cross product along +z; with outward (0,0,-1) the
    // dot is -1, so the indices become a, c, b.
    if (glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), outward) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshWriter::triangleFacingNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& n = mesh_.normals;
    triangle(a, b, c, n[a] + n[b] + n[c]);
}

void MeshWriter::flatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                              const glm::vec3& outward) {
    glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    if (glm::dot(normal, outward) < 0.0f) normal = -normal;
    triangle(vertex(a, normal, {0, 0}), vertex(b, normal, {1, 0}), vertex(c, normal, {0, 1}),
             outward);
}

void MeshWriter::flatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                          const glm::vec3& d, const glm::vec3& outward) {
    // Only a, b and d set the normal, so c must lie in their plane.
    glm::vec3 normal = glm::normalize(glm::cross(b - a, d - a));
    if (glm::dot(normal, outward) < 0.0f) normal = -normal;
    std::uint32_t ia = vertex(a, normal, {0, 0});
    std::uint32_t ib = vertex(b, normal, {1, 0});
    std::uint32_t ic = vertex(c, normal, {1, 1});
    std::uint32_t id = vertex(d, normal, {0, 1});
    // Both triangles share the diagonal from a to c.
    triangle(ia, ib, ic, outward);
    triangle(ia, ic, id, outward);
}

}  // namespace pm::platform
