#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/render/Image.h"

namespace pm::platform {

// A picture's size in pixels.
struct ImageSize {
    int width = 0;
    int height = 0;
};

// PNG reading and writing. Both throw std::runtime_error naming the file on failure.
class ImageFile {
  public:
    // Decoding takes width x height x 4 bytes and more, so a picture's size is read from its
    // header first and one past the largest size its caller allows is refused undecoded.
    static constexpr ImageSize kLargest{8192, 8192};
    // A PNG file is its compressed pixels and a few small chunks; one past this is refused
    // unread.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    // Any PNG, converted to RGBA8; refused when wider or taller than `largest`.
    static Image loadPng(const std::filesystem::path& path, ImageSize largest = kLargest);
    // The same from the bytes of a PNG file; `name` stands for the file in messages.
    static Image decodePng(std::span<const std::uint8_t> bytes, const std::string& name,
                           ImageSize largest = kLargest);
    static void savePng(const Image& image, const std::filesystem::path& path);
    // What the decoder would be led into by a PNG file's image data, or empty: data inflating
    // past the picture's size (a small file can ask for gigabytes), or palette pixels past the
    // palette (coloured from memory never set). Other faults are the decoder's to find.
    static std::string pngImageDataProblem(std::span<const std::uint8_t> bytes);
};

}  // namespace pm::platform
