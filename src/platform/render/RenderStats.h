#pragma once

namespace pm::platform {

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // 3D items' submeshes, particles included
    int shadows = 0;
    int overlayQuads = 0;
};

}  // namespace pm::platform
