#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/DrawItem.h"
#include "platform/render/FrameSetup.h"
#include "platform/render/RenderIds.h"

namespace pm::platform {

// The per-instance data of a mesh draw, laid out as the vertex shader reads it.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 colour;
};

// Consecutive instances drawn with one instanced call.
struct InstanceRun {
    MeshId mesh;
    std::uint32_t submesh = 0;
    TextureId texture;
    std::uint32_t firstInstance = 0;
    std::uint32_t count = 0;
};

// A shadow disc on the ground: centre (x, z), radii along x and z, and opacity.
struct ShadowBlob {
    glm::vec2 centre;
    glm::vec2 radii;
    float alpha;
};

// What the renderer needs to know of an uploaded mesh to batch it.
struct MeshShape {
    std::uint32_t submeshCount = 1;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// Sorts one frame's 3D submissions into few instanced draws, without touching OpenGL.
// Opaque instances are grouped by (mesh, submesh, texture) so a grid of 225 sheets is one
// draw. Blended ones must be drawn far to near, so they are sorted by depth and only
// neighbours that share a key share a draw.
class SceneBatch {
  public:
    void begin(const glm::mat4& view, const BlobShadows& shadows);
    void add(const DrawItem& item, const MeshShape& shape);
    // Builds the runs; instances() then holds the opaque runs' instances followed by the
    // blended ones'.
    void finish();

    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<InstanceRun>& opaqueRuns() const { return opaqueRuns_; }
    const std::vector<InstanceRun>& blendedRuns() const { return blendedRuns_; }
    const std::vector<ShadowBlob>& shadows() const { return shadows_; }

  private:
    struct Pending {
        std::uint64_t key;
        float depth;
        MeshInstance instance;
    };
    static std::uint64_t keyOf(MeshId mesh, std::uint32_t submesh, TextureId texture);
    void addShadow(const glm::mat4& model, const MeshShape& shape);
    void emitRuns(std::vector<Pending>& pending, std::vector<InstanceRun>& runs);

    glm::mat4 view_{1.0f};
    BlobShadows shadowSettings_;
    std::vector<Pending> opaque_;
    std::vector<Pending> blended_;
    std::vector<MeshInstance> instances_;
    std::vector<InstanceRun> opaqueRuns_;
    std::vector<InstanceRun> blendedRuns_;
    std::vector<ShadowBlob> shadows_;
};

}  // namespace pm::platform
