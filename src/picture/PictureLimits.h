#pragma once
// How large a picture may be, checked from the file's header before a single pixel is
// decoded. The largest camera sensors give 200 megapixels; 268 is past any camera, and as far
// as the decoder goes for every kind of file (it keeps a picture's pixels within 1 GiB).
#include <cstdint>

namespace GAME::Picture {

struct PictureLimits {
    // 8-bit pictures: up to 805 MB of RGB pixels, 1 GiB with transparency.
    static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 28;
    // 16-bit and high-dynamic-range pictures decode through a buffer two to four times as
    // wide before they become 8-bit: they may have a quarter as many pixels.
    // JPEG's own bound on each side.
    static constexpr int kMaxSide = 65'535;
};

}  // namespace GAME::Picture
