#pragma once
// Reads a picture file of any kind stb_image knows (JPEG, PNG, GIF, BMP, TGA, PSD, HDR, PIC,
// PNM) into 8-bit pixels, with its EXIF orientation. The size is checked from the header
// first (PictureLimits); a file that is not a picture, is cut short or is too large is refused
// with a PictureError whose message a player can read.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "picture/ExifOrientation.h"
#include "picture/PictureLimits.h"
#include "picture/PixelView.h"

namespace GAME::Picture {

class DecodedPicture {
  public:
    PixelView view() const { return {width, height, channels, pixels.get()}; }

    int width = 0;
    int height = 0;
    int channels = 0;  // as stored: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
    Orientation orientation = Orientation::upright;

    struct Free {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t, Free> pixels;
};

// maxPixels bounds an 8-bit picture; 16-bit and high-dynamic-range ones may have a quarter of it.
DecodedPicture decodePicture(std::span<const std::uint8_t> bytes,
                             std::int64_t maxPixels = PictureLimits::kMaxPixels);
// Reads the file as it decodes, so only the decoded pixels are held in memory.
DecodedPicture decodePictureFile(const std::filesystem::path& file,
                                 std::int64_t maxPixels = PictureLimits::kMaxPixels);

}  // namespace GAME::Picture
