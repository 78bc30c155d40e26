#pragma once
// Pictures made in memory for the picture tests: flat colours, shapes, noise and files of
// every kind the decoder reads.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "picture/ColourSpaces.h"
#include "picture/PixelView.h"

namespace GAME::Picture {
inline void PrintTo(const Srgb8& c, std::ostream* out) {
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
}  // namespace GAME::Picture

namespace pm::testing {

struct Pixels {
    int width = 0, height = 0, channels = 3;
    std::vector<std::uint8_t> bytes;

    Pixels(int w, int h, int c) : width(w), height(h), channels(c), bytes(std::size_t(w) * h * c) {}
    GAME::Picture::PixelView view() const { return {width, height, channels, bytes.data()}; }
    std::uint8_t* at(int x, int y) { return &bytes[(std::size_t(y) * width + x) * channels]; }

    // Every pixel from a function of its place.
    static Pixels paint(int w, int h, int channels,
                        const std::function<std::vector<std::uint8_t>(int x, int y)>& colour) {
        Pixels p(w, h, channels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto c = colour(x, y);
                for (int k = 0; k < channels; ++k) p.at(x, y)[k] = c[std::size_t(k)];
            }
        return p;
    }
};

inline std::vector<std::uint8_t> rgb(GAME::Picture::Srgb8 c) {
    return {c.r, c.g, c.b};
}

// Files written by stb_image_write.
std::vector<std::uint8_t> pngFile(const Pixels& p);
std::vector<std::uint8_t> jpegFile(const Pixels& p, int quality = 95);
std::vector<std::uint8_t> bmpFile(const Pixels& p);
std::vector<std::uint8_t> tgaFile(const Pixels& p);
std::vector<std::uint8_t> hdrFile(const Pixels& p);
// An uncompressed binary PPM or PGM.
std::vector<std::uint8_t> pnmFile(const Pixels& p);
// A 2 x 2 GIF of four colours (top-left red, top-right green, bottom-left blue, bottom-right
// white), written byte by byte.
std::vector<std::uint8_t> gifFile();

// A JPEG with an EXIF segment noting the orientation, in either byte order.
std::vector<std::uint8_t> withExifOrientation(std::vector<std::uint8_t> jpeg, int orientation,
                                              bool bigEndian);

}  // namespace pm::testing
