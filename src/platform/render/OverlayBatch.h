#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/OverlayQuad.h"
#include "platform/render/RenderIds.h"

namespace pm::platform {

// The per-instance data of an overlay quad, laid out as the vertex shader reads it.
struct OverlayInstance {
    glm::vec4 rect;    // x, y, width, height
    glm::vec4 uvRect;  // u0, v0, u1, v1
    glm::vec4 colour;
    glm::vec4 shape;  // rotation in radians, pivot x, pivot y, corner radius
};

struct OverlayRun {
    TextureId texture;
    std::uint32_t firstInstance = 0;
    std::uint32_t count = 0;
};

// Keeps overlay quads in submission order (later ones cover earlier ones) and merges
// neighbours with the same texture into one instanced draw.
class OverlayBatch {
  public:
    void clear();
    void add(const OverlayQuad& quad);

    const std::vector<OverlayInstance>& instances() const { return instances_; }
    const std::vector<OverlayRun>& runs() const { return runs_; }

  private:
    std::vector<OverlayInstance> instances_;
    std::vector<OverlayRun> runs_;
};

}  // namespace pm::platform
