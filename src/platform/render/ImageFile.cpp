#include "platform/render/ImageFile.h"

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace pm::platform {

static_assert(sizeof(Rgba8) == 4, "pixels are handed to stb as packed RGBA bytes");

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

[[noreturn]] void refuse(const std::string& name, const std::string& problem) {
    throw std::runtime_error(name + ": " + problem);
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

// Every chunk up to the end chunk must lie inside the file. The decoder grows its buffer to a
// chunk's declared length before reading it, so a file of a few hundred bytes declaring a
// chunk of gigabytes would have it ask for gigabytes.
bool chunksFitTheFile(std::span<const std::uint8_t> bytes) {
    std::size_t at = sizeof kPngSignature;
    while (at < bytes.size()) {
        constexpr std::size_t kFraming = 12;  // length, type and checksum
        if (bytes.size() - at < kFraming) return false;
        const std::uint32_t length = bigEndian32(bytes.data() + at);
        if (length > bytes.size() - at - kFraming) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += kFraming + length;
    }
    return true;
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

Image ImageFile::decodePng(std::span<const std::uint8_t> bytes, const std::string& name,
                           ImageSize largest) {
    // The decoder knows other formats too; only PNG files are asked for here.
    if (bytes.size() < sizeof kPngSignature ||
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
        refuse(name, "not a PNG file");
    }
    if (bytes.size() > std::size_t(INT_MAX)) refuse(name, "too large a file");
    if (!chunksFitTheFile(bytes))
        refuse(name, "broken PNG (a chunk runs past the end of the file)");
    const auto* data = bytes.data();
    const int length = static_cast<int>(bytes.size());

    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        refuse(name, std::string("broken PNG (") + stbi_failure_reason() + ")");
    }
    if (width > largest.width || height > largest.height) {
        refuse(name, "the picture is " + sizeText(width, height) + " pixels, larger than " +
                         sizeText(largest.width, largest.height));
    }
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) refuse(name, std::string("broken PNG (") + stbi_failure_reason() + ")");
    // The header was checked already; the decoded size must be the same.
    if (width <= 0 || height <= 0 || width > largest.width || height > largest.height) {
        refuse(name, "the picture is " + sizeText(width, height) + " pixels once decoded");
    }
    Image image(width, height);
    std::memcpy(image.pixels.data(), pixels.get(), image.pixels.size() * sizeof(Rgba8));
    return image;
}

Image ImageFile::loadPng(const std::filesystem::path& path, ImageSize largest) {
    const std::string name = path.string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) refuse(name, "cannot be read (" + error.message() + ")");
    if (size > kMaxFileBytes) {
        refuse(name, "is " + std::to_string(size) + " bytes, more than the " +
                         std::to_string(kMaxFileBytes) + " a picture file may have");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) refuse(name, "cannot be read");
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return decodePng(bytes, name, largest);
}

void ImageFile::savePng(const Image& image, const std::filesystem::path& path) {
    if (image.empty()) throw std::runtime_error("cannot write an empty image to " + path.string());
    int stride = image.width * int(sizeof(Rgba8));
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), stride) ==
        0)
        throw std::runtime_error("cannot write image " + path.string());
}

}  // namespace pm::platform
