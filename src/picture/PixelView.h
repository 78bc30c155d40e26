#pragma once
// Decoded 8-bit pixels as the decoder leaves them, without a copy: rows from the top, each
// pixel `channels` bytes (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA).
#include <cstdint>

namespace GAME::Picture {

struct PixelView {
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::uint8_t* pixels = nullptr;
};

}  // namespace GAME::Picture
