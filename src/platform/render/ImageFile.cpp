#include "platform/render/ImageFile.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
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

// What the image data of a PNG file must inflate to, from its header: a filter byte and the
// packed samples of each row, in each interlace pass.
struct PngLayout {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    bool interlaced = false;
    std::string imageData;  // the IDAT chunks, joined
    std::size_t paletteSize = 0;
};

struct Pass {
    std::uint32_t width, height;
};

std::vector<Pass> passesOf(const PngLayout& png) {
    if (!png.interlaced) return {{png.width, png.height}};
    // Adam7: first column, first row, column step and row step of each pass.
    constexpr std::uint32_t kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::vector<Pass> passes;
    for (const auto& a : kAdam7) {
        const std::uint32_t w = png.width > a[0] ? (png.width - a[0] + a[2] - 1) / a[2] : 0;
        const std::uint32_t h = png.height > a[1] ? (png.height - a[1] + a[3] - 1) / a[3] : 0;
        if (w > 0 && h > 0) passes.push_back({w, h});
    }
    return passes;
}

std::size_t rowBytes(const PngLayout& png, std::uint32_t width) {
    int channels = 0;
    switch (png.colourType) {
        case 0:
        case 3:
            channels = 1;
            break;
        case 2:
            channels = 3;
            break;
        case 4:
            channels = 2;
            break;
        case 6:
            channels = 4;
            break;
        default:
            return 0;
    }
    return (std::size_t(width) * std::size_t(channels * png.bitDepth) + 7) / 8;
}

// The header, image data and palette size of a file whose chunks fit it (checked before).
PngLayout layoutOf(std::span<const std::uint8_t> bytes) {
    PngLayout png;
    std::size_t at = sizeof kPngSignature;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = bigEndian32(bytes.data() + at);
        const std::uint8_t* type = bytes.data() + at + 4;
        const std::uint8_t* body = bytes.data() + at + 8;
        // Only the first chunk is the header, as the decoder reads it: a later "IHDR" could
        // claim a size nobody checked.
        if (at == sizeof kPngSignature && std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
            png.width = bigEndian32(body);
            png.height = bigEndian32(body + 4);
            png.bitDepth = body[8];
            png.colourType = body[9];
            png.interlaced = body[12] == 1;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            png.paletteSize = length / 3;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            png.imageData.append(reinterpret_cast<const char*>(body), length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + std::size_t(length);
    }
    return png;
}

// Undoes the row filters of one pass in place (bytes of a whole pixel: `step`). False for a
// filter type no PNG has; the decoder refuses those.
bool unfilter(std::uint8_t* rows, std::uint32_t height, std::size_t width, std::size_t step) {
    const std::uint8_t* above = nullptr;
    for (std::uint32_t y = 0; y < height; ++y) {
        const int filter = rows[0];
        std::uint8_t* row = rows + 1;
        for (std::size_t x = 0; x < width; ++x) {
            const int a = x >= step ? row[x - step] : 0;
            const int b = above ? above[x] : 0;
            const int c = above && x >= step ? above[x - step] : 0;
            int add = 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    add = a;
                    break;
                case 2:
                    add = b;
                    break;
                case 3:
                    add = (a + b) / 2;
                    break;
                case 4: {
                    const int p = a + b - c;
                    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                default:
                    return false;
            }
            row[x] = std::uint8_t(row[x] + add);
        }
        above = row;
        rows += 1 + width;
    }
    return true;
}

}  // namespace

std::string ImageFile::pngImageDataProblem(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof kPngSignature ||
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0 ||
        !chunksFitTheFile(bytes)) {
        return {};  // not a PNG file, or one the decoder refuses by itself
    }
    PngLayout png = layoutOf(bytes);
    std::size_t expected = 0;
    for (const Pass& pass : passesOf(png))
        expected += pass.height * (1 + rowBytes(png, pass.width));
    if (expected == 0 || expected >= std::size_t(INT_MAX) || png.imageData.empty() ||
        png.imageData.size() > std::size_t(INT_MAX)) {
        return {};  // the decoder refuses these itself
    }
    std::vector<std::uint8_t> raw(expected + 1);
    const int inflated =
        stbi_zlib_decode_buffer(reinterpret_cast<char*>(raw.data()), int(raw.size()),
                                png.imageData.data(), int(png.imageData.size()));
    if (inflated < 0 || std::size_t(inflated) > expected) {
        return "the image data is damaged or larger than the picture";
    }
    if (png.colourType != 3 || png.bitDepth > 8 || std::size_t(inflated) < expected) return {};
    std::uint8_t* rows = raw.data();
    for (const Pass& pass : passesOf(png)) {
        const std::size_t width = rowBytes(png, pass.width);
        if (!unfilter(rows, pass.height, width, 1)) return {};
        for (std::uint32_t y = 0; y < pass.height; ++y) {
            const std::uint8_t* row = rows + y * (1 + width) + 1;
            for (std::uint32_t x = 0; x < pass.width; ++x) {
                const std::size_t bit = std::size_t(x) * std::size_t(png.bitDepth);
                const int shift = 8 - png.bitDepth - int(bit % 8);
                const unsigned index = (row[bit / 8] >> shift) & ((1u << png.bitDepth) - 1);
                if (index >= png.paletteSize) {
                    return "a pixel's colour " + std::to_string(index) + " is past the palette's " +
                           std::to_string(png.paletteSize);
                }
            }
        }
        rows += pass.height * (1 + width);
    }
    return {};
}

namespace {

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
    // The decoder inflates image data however far it goes and takes palette pixels past the
    // palette from memory it never set: checked here first.
    if (const std::string problem = pngImageDataProblem(bytes); !problem.empty())
        refuse(name, "broken PNG (" + problem + ")");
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
    // Encoded in memory and written here, so that a write that fails (a full disk) is seen:
    // stb's own file writer does not check its writes.
    std::string encoded;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   std::size_t(size));
    };
    if (stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, image.pixels.data(),
                               stride) == 0)
        throw std::runtime_error("cannot encode image " + path.string());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write image " + path.string());
    out.write(encoded.data(), std::streamsize(encoded.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write image " + path.string() + " (write failed)");
}

}  // namespace pm::platform
