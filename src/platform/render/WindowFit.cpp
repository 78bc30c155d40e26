#include "platform/render/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace pm::platform {

glm::ivec2 fitWindowSize(glm::ivec2 size, glm::ivec2 bounds) {
    if (bounds.x <= 0 || bounds.y <= 0) return size;  // nothing known to fit into
    if (size.x <= bounds.x && size.y <= bounds.y) return size;
    const double scale =
        std::min(static_cast<double>(bounds.x) / size.x, static_cast<double>(bounds.y) / size.y);
    // Rounded down, so the fitted window never pokes out by a pixel.
    return {std::clamp(static_cast<int>(std::floor(size.x * scale)), 1, bounds.x),
            std::clamp(static_cast<int>(std::floor(size.y * scale)), 1, bounds.y)};
}

}  // namespace pm::platform
