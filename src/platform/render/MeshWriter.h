#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace pm::platform {

// Writes vertices and triangles into a one-slot MeshData. Every triangle is given the side it
// must face, and the writer orders its corners so that side is the front: shape code then
// never has to reason about winding.
class MeshWriter {
  public:
    std::uint32_t vertex(const glm::vec3& position, const glm::vec3& normal,
                         const glm::vec2& uv = glm::vec2(0.0f));
    // A triangle of existing vertices whose front faces towards `outward`.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward);
    // A smooth-shaded triangle facing the way its corners' normals point.
    void triangleFacingNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Flat-shaded polygons with their own vertices; corners in order around the polygon.
    void flatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                      const glm::vec3& outward);
    void flatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                  const glm::vec3& outward);

    std::size_t vertexCount() const { return mesh_.positions.size(); }
    MeshData take() { return std::move(mesh_); }

  private:
    MeshData mesh_;
};

}  // namespace pm::platform
