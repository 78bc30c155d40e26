#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/GlHandle.h"
#include "platform/render/MeshData.h"
#include "platform/render/SceneBatch.h"

namespace pm::platform {

// A mesh in OpenGL buffers. Its vertex array also reads per-instance data (MeshInstance)
// from a buffer shared by all meshes; each draw points those attributes at its own run.
class GpuMesh {
  public:
    // Throws std::invalid_argument for inconsistent data (mismatched normals, indices or
    // submesh ranges past the end).
    GpuMesh(const MeshData& data, GLuint instanceBuffer);

    // Binds the vertex array with its instance attributes at `firstInstance` of the
    // instance buffer currently bound to GL_ARRAY_BUFFER.
    void bindInstances(std::size_t firstInstance) const;
    // Draws one submesh `count` times; returns false, drawing nothing, for an empty range.
    bool drawInstanced(std::uint32_t submesh, GLsizei count) const;

    const MeshShape& shape() const { return shape_; }

  private:
    GlHandle vertexArray_, vertices_, indices_;
    std::vector<Submesh> submeshes_;
    MeshShape shape_;
};

}  // namespace pm::platform
