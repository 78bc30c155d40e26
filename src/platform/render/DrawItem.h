#pragma once

#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderIds.h"

namespace pm::platform {

// One object to draw this frame. Colours belong to the item, not the mesh, so clones of one
// mesh can each have their own: colours[i] paints submesh i, and the last colour repeats for
// the rest (none means white). A colour with alpha below 1 is drawn blended, after the
// opaque ones. The colours are copied on submission.
struct DrawItem {
    MeshId mesh;
    glm::mat4 model{1.0f};
    std::span<const glm::vec4> colours;
    // Multiplies the colours; its alpha below one half cuts holes in opaque items.
    TextureId texture;
    // A soft round shadow on the ground plane under the item.
    bool castsShadow = false;
};

}  // namespace pm::platform
