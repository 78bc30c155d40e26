/*
 * Turns pixels held in memory into the bytes of complete image files. The stb_image_write encoders
 * hand their output to append, which gathers it in the vector being returned; the PNM and GIF
 * bytes are put together by hand. withExifOrientation takes a finished JPEG, such as jpegFile
 * returns, and splices a metadata segment into it.
 */
#include "SyntheticPictures.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <stb/stb_image_write.h>

namespace pm::testing {

namespace {

// stb_image_write may call this several times for one file, so each piece goes after the last. The
// context is the address of the output vector.
void append(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> pngFile(const Pixels& p) {
    std::vector<std::uint8_t> out;
    // The last argument is the row stride in bytes: rows are packed without padding, so 5 RGB
    // pixels take 15.
    stbi_write_png_to_func(append, &out, p.width, p.height, p.channels, p.bytes.data(),
                           p.width * p.channels);
    return out;
}

std::vector<std::uint8_t> jpegFile(const Pixels& p, int quality) {
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(append, &out, p.width, p.height, p.channels, p.bytes.data(), quality);
    return out;
}

std::vector<std::uint8_t> bmpFile(const Pixels& p) {
    std::vector<std::uint8_t> out;
    stbi_write_bmp_to_func(append, &out, p.width, p.height, p.channels, p.bytes.data());
    return out;
}

std::vector<std::uint8_t> tgaFile(const Pixels& p) {
    std::vector<std::uint8_t> out;
    stbi_write_tga_to_func(append, &out, p.width, p.height, p.channels, p.bytes.data());
    return out;
}

std::vector<std::uint8_t> hdrFile(const Pixels& p) {
    std::vector<float> linear(p.bytes.size());
    // HDR stores linear light, so the 8-bit values are decoded with a 2.2 gamma: 128 becomes about
    // 0.22, while 0 and 255 stay at 0 and 1.
    for (std::size_t i = 0; i < linear.size(); ++i) linear[i] = std::pow(p.bytes[i] / 255.0f, 2.2f);
    std::vector<std::uint8_t> out;
    stbi_write_hdr_to_func(append, &out, p.width, p.height, p.channels, linear.data());
    return out;
}

std::vector<std::uint8_t> pnmFile(const Pixels& p) {
    // P6 means three bytes per pixel, so p must have one or three channels.
    const std::string header = std::string(p.channels == 1 ? "P5" : "P6") + "\n" +
                               std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
    std::vector<std::uint8_t> out(header.begin(), header.end());
    out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    return out;
}

std::vector<std::uint8_t> gifFile() {
    // GIF89a, 2 x 2, a global table of four colours, one image of codes 0 1 / 2 3 in 3-bit
    // LZW codes: clear (4), 0, 1, 2, 3, end (5).
    return {'G', 'I', 'F', '8', '9', 'a', 2, 0,   2,   0,    0xF1, 0,    0, 255,
            0,   0,   0,   255, 0,   0,   0, 255, 255, 255,  255,  0x2C, 0, 0,
            0,   0,   2,   0,   2,   0,   0, 2,   3,   0x44, 0x34, 0x05, 0, 0x3B};
}

std::vector<std::uint8_t> withExifOrientation(std::vector<std::uint8_t> jpeg, int orientation,
                                              bool bigEndian) {
    auto put16 = [&](std::vector<std::uint8_t>& v, int x) {
        if (bigEndian) {
            v.push_back(std::uint8_t(x >> 8));
            v.push_back(std::uint8_t(x));
        } else {
            v.push_back(std::uint8_t(x));
            v.push_back(std::uint8_t(x >> 8));
        }
    };
    auto put32 = [&](std::vector<std::uint8_t>& v, std::uint32_t x) {
        if (bigEndian) {
            // The halves swap along with their bytes: 8 is written 00 00 00 08 or 08 00 00 00.
            put16(v, int(x >> 16));
            put16(v, int(x & 0xFFFF));
        } else {
            put16(v, int(x & 0xFFFF));
            put16(v, int(x >> 16));
        }
    };
    std::vector<std::uint8_t> tiff;
    tiff.push_back(bigEndian ? 'M' : 'I');
    tiff.push_back(bigEndian ? 'M' : 'I');
    put16(tiff, 42);
    // Offset of the directory from the start of the TIFF block: 2 + 2 + 4 bytes precede it.
    put32(tiff, 8);
    put16(tiff, 2);       // two entries: an unrelated one first, then the orientation
    put16(tiff, 0x010F);  // the maker, as text
    put16(tiff, 2);
    put32(tiff, 4);
    put32(tiff, 0);
    put16(tiff, 0x0112);
    put16(tiff, 3);
    put32(tiff, 1);
    // A 16-bit value fills the first half of its four-byte field in both byte orders, so the
    // padding follows it.
    put16(tiff, orientation);
    put16(tiff, 0);
    put32(tiff, 0);
    // The segment goes right after the start-of-image marker.
    const std::size_t length = 2 + 6 + tiff.size();
    std::vector<std::uint8_t> out;
    out.reserve(jpeg.size() + 2 + length);
    out.push_back(jpeg[0]);
    out.push_back(jpeg[1]);
    // JPEG lengths are high byte first whatever bigEndian says; that flag governs only the TIFF
    // block.
    for (const int byte : {0xFF, 0xE1, int(length >> 8), int(length & 0xFF), int('E'), int('x'), int('i'),
                           int('f'), 0, 0})
        out.push_back(std::uint8_t(byte));
    for (const std::uint8_t byte : tiff) out.push_back(byte);
    for (std::size_t i = 2; i < jpeg.size(); ++i) out.push_back(jpeg[i]);
    return out;
}

}  // namespace pm::testing
