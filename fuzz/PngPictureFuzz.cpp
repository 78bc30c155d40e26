// The pictures are files on disk that anyone may replace. Whatever the bytes, the reader
// gives a picture no larger than it was allowed, or throws std::runtime_error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>

#include "platform/render/ImageFile.h"

using pm::platform::ImageFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The game's pictures are 15 x 15; a larger bound lets the decoder run over pictures of
    // many rows while each run stays small.
    constexpr pm::platform::ImageSize kLargest{256, 256};
    try {
        const auto image = ImageFile::decodePng(std::span(data, size), "fuzz.png", kLargest);
        if (image.width < 1 || image.height < 1 || image.width > kLargest.width ||
            image.height > kLargest.height ||
            image.pixels.size() != std::size_t(image.width) * std::size_t(image.height)) {
            std::abort();
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
