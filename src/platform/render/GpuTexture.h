#pragma once

#include <glm/vec2.hpp>

#include "platform/render/GlHandle.h"
#include "platform/render/Image.h"
#include "platform/render/RenderIds.h"

namespace pm::platform {

// An RGBA8 texture, uploaded so that texture coordinate v = 0 is the image's bottom row,
// as in the usual engines' convention (images keep their top row first).
class GpuTexture {
  public:
    // Throws std::invalid_argument for an empty image.
    GpuTexture(const Image& image, TextureFilter filter);
    // New pixels, of any size; the filter stays.
    void update(const Image& image);
    void bind() const;

    glm::ivec2 size() const { return size_; }

  private:
    GlHandle handle_;
    glm::ivec2 size_{0};
};

}  // namespace pm::platform
