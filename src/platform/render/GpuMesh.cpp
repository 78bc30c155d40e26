/*
 * Checks mesh data, uploads it into a vertex and an index buffer, and records in one vertex array
 * how to read them along with the shared instance buffer. To draw, bindInstances comes first, as
 * it binds the vertex array and picks the run of instances; drawInstanced then draws submeshes
 * from whatever vertex array is bound.
 */
#include "platform/render/GpuMesh.h"

#include <stdexcept>

#include <glm/common.hpp>

#include "platform/render/GlAttributes.h"

namespace pm::platform {
namespace {

// Vertex layout: position, normal, uv; then the instance's model matrix and colour.
constexpr int kVertexFloats = 8;
// A vertex attribute holds at most four floats, so a matrix has to take one location per column.
constexpr GLuint kModelLocation = 3;  // four columns: 3 to 6
constexpr GLuint kColourLocation = 7;

void validate(const MeshData& mesh) {
    std::size_t count = mesh.positions.size();
    if (mesh.normals.size() != count || (!mesh.uvs.empty() && mesh.uvs.size() != count))
        throw std::invalid_argument("mesh: normals and uvs must match the positions");
    for (std::uint32_t index : mesh.indices)
        if (index >= count) throw std::invalid_argument("mesh: index past the last vertex");
    // The sum is made in size_t, so that where this is 64 bits wide a large first index plus count
    // can't wrap round and pass the test.
    for (const Submesh& submesh : mesh.submeshes)
        if (std::size_t(submesh.firstIndex) + submesh.indexCount > mesh.indices.size())
            throw std::invalid_argument("mesh: submesh past the end of the indices");
    // The batch key keeps eight bits for the submesh.
    if (mesh.submeshCount() > 256) throw std::invalid_argument("mesh: more than 256 submeshes");
}

std::vector<float> interleave(const MeshData& data) {
    std::vector<float> vertices;
    vertices.reserve(data.positions.size() * kVertexFloats);
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        // Missing uvs become zero, so the layout is the same for each mesh.
        glm::vec2 uv = data.uvs.empty() ? glm::vec2(0.0f) : data.uvs[i];
        const glm::vec3 &p = data.positions[i], &n = data.normals[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    return vertices;
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data, GLuint instanceBuffer) {
    // Validation comes before the rest because interleave and the index upload rely on it, and no
    // OpenGL object exists yet if it throws.
    validate(data);
    for (std::size_t i = 0; i < data.submeshCount(); ++i) submeshes_.push_back(data.submesh(i));
    shape_.submeshCount = static_cast<std::uint32_t>(submeshes_.size());
    if (!data.positions.empty()) {
        // Starting from a real vertex, not from zero, keeps the origin out of the bounds of a mesh
        // that lies away from it.
        shape_.boundsMin = shape_.boundsMax = data.positions.front();
        for (const glm::vec3& p : data.positions) {
            shape_.boundsMin = glm::min(shape_.boundsMin, p);
            shape_.boundsMax = glm::max(shape_.boundsMax, p);
        }
    }

    vertexArray_ = GlHandle::vertexArray();
    vertices_ = GlHandle::buffer();
    indices_ = GlHandle::buffer();
    std::vector<float> vertices = interleave(data);
    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    GLsizei stride = kVertexFloats * sizeof(float);
    for (GLuint location = 0; location < 3; ++location) {
        glEnableVertexAttribArray(location);
        // Position and normal take three floats each, so the offsets come out as 0, 12 and 24
        // bytes in a stride of 32.
        gl::floatAttribute(location, location == 2 ? 2 : 3, stride, location * 3 * sizeof(float));
    }
    // The index buffer binding is stored in the bound vertex array, so this must happen before
    // that is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // An attribute remembers the buffer bound when its pointer is set. The vertex attributes above
    // keep their own buffer, and those set by bindInstances read this one.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint location = kModelLocation; location <= kColourLocation; ++location)
        gl::enableInstanced(location);
    bindInstances(0);
    glBindVertexArray(0);
}

void GpuMesh::bindInstances(std::size_t firstInstance) const {
    glBindVertexArray(vertexArray_.id());
    // The matrix is read from the very start of MeshInstance, its columns 16 bytes apart, so the
    // model must stay its first member.
    std::size_t base = firstInstance * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
        gl::floatAttribute(kModelLocation + column, 4, sizeof(MeshInstance),
                           base + column * sizeof(glm::vec4));
    gl::floatAttribute(kColourLocation, 4, sizeof(MeshInstance),
                       base + offsetof(MeshInstance, colour));
}

bool GpuMesh::drawInstanced(std::uint32_t submesh, GLsizei count) const {
    // A submesh number past the end throws std::out_of_range.
    const Submesh& range = submeshes_.at(submesh);
    if (range.indexCount == 0) return false;
    // The start is given in bytes: a first index of 6 becomes offset 24.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT,
                            gl::byteOffset(range.firstIndex * sizeof(std::uint32_t)), count);
    return true;
}

}  // namespace pm::platform
