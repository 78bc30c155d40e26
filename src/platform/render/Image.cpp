/*
 * Copies each row of the image into the mirrored row of a full copy, so row 0 lands at height - 1.
 */
#include "platform/render/Image.h"

#include <algorithm>

namespace pm::platform {

Image Image::flippedRows() const {
    Image flipped = *this;
    for (int y = 0; y < height; ++y) {
        auto row = pixels.begin() + std::ptrdiff_t(y) * width;
        std::copy(row, row + width,
                  flipped.pixels.begin() + std::ptrdiff_t(height - 1 - y) * width);
    }
    return flipped;
}

}  // namespace pm::platform
