// A player's photo is any file they pick. Whatever the bytes, the decoder gives 8-bit pixels,
// no more of them than it was allowed, with an orientation EXIF knows, or throws
// PictureError; the pixels it gives always make a 15 x 15 picture of at most eight colours,
// each cell's colour one of the palette.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "picture/PictureDecoder.h"
#include "picture/PictureError.h"
#include "picture/PlayerPicture.h"

using namespace GAME::Picture;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Far below the game's limit, so a header that claims a huge picture is refused before
    // the decoder asks for its memory, and each run stays quick.
    constexpr std::int64_t kLargest = 256 * 256;
    DecodedPicture decoded;
    try {
        decoded = decodePicture(std::span(data, size), kLargest);
    } catch (const PictureError&) {
        return 0;
    }
    if (decoded.width < 1 || decoded.height < 1 ||
        std::int64_t(decoded.width) * decoded.height > kLargest || decoded.channels < 1 ||
        decoded.channels > 4 || !decoded.pixels)
        std::abort();
    // Every byte of the pixels is read, so a buffer shorter than its size says is caught even
    // outside the square the reduction reads.
    const std::size_t bytes = std::size_t(decoded.width) * decoded.height * decoded.channels;
    std::uint8_t any = 0;
    for (std::size_t i = 0; i < bytes; ++i) any |= decoded.pixels.get()[i];
    volatile std::uint8_t kept = any;
    (void)kept;
    const int o = static_cast<int>(decoded.orientation);
    if (o < 1 || o > 8) std::abort();
    const PlayerPicture picture = reducePicture(decoded.view(), decoded.orientation);
    if (picture.palette.empty() || picture.palette.size() > 8) std::abort();
    for (const Srgb8& c : picture.cells)
        if (std::find(picture.palette.begin(), picture.palette.end(), c) == picture.palette.end())
            std::abort();
    return 0;
}
