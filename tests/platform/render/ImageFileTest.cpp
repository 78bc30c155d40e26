#include "platform/render/ImageFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace pm::platform {
namespace {

// Named after the process so that test runs side by side do not share files.
std::filesystem::path scratchFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           ("pm-image-test-" + std::to_string(getpid()) + "-" + name);
}

Image picture() {
    Image image(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.at(x, y) = {std::uint8_t(x * 100), std::uint8_t(y * 200), 7,
                              std::uint8_t(255 - x)};
    return image;
}

TEST(ImageFileTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    auto path = scratchFile("round-trip.png");
    Image original = picture();
    ImageFile::savePng(original, path);
    Image loaded = ImageFile::loadPng(path);
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.pixels, original.pixels);
    std::filesystem::remove(path);
}

// A write the disk refuses is an error, not a picture reported as written.
TEST(ImageFileTest, SavingOntoAFullDiskFails) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    EXPECT_THROW(ImageFile::savePng(picture(), "/dev/full"), std::runtime_error);
}

// The start of a PNG file: its signature and a header chunk for a picture of the given size,
// with no pixel data after it.
std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(v >> shift));
    };
    put32(13);
    const std::size_t chunk = bytes.size();
    for (char c : std::string("IHDR")) bytes.push_back(std::uint8_t(c));
    put32(width);
    put32(height);
    for (std::uint8_t b : {8, 6, 0, 0, 0}) bytes.push_back(b);  // 8-bit RGBA, not interlaced
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = chunk; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    put32(~crc);
    return bytes;
}

// A whole PNG file: the header given, a palette when one is given, and `raw` (filter bytes and
// samples) as the image data, kept uncompressed in stored deflate blocks.
std::vector<std::uint8_t> pngFile(std::uint32_t width, std::uint32_t height, std::uint8_t depth,
                                  std::uint8_t colour, const std::vector<std::uint8_t>& raw,
                                  const std::vector<std::uint8_t>& palette = {}) {
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto put32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
    };
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& body) {
        put32(bytes, std::uint32_t(body.size()));
        const std::size_t start = bytes.size();
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), body.begin(), body.end());
        std::uint32_t crc = 0xffffffffu;
        for (std::size_t i = start; i < bytes.size(); ++i) {
            crc ^= bytes[i];
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        put32(bytes, ~crc);
    };
    std::vector<std::uint8_t> header;
    put32(header, width);
    put32(header, height);
    for (std::uint8_t b : {depth, colour, std::uint8_t(0), std::uint8_t(0), std::uint8_t(0)})
        header.push_back(b);
    chunk("IHDR", header);
    if (!palette.empty()) chunk("PLTE", palette);
    std::vector<std::uint8_t> zlib{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (std::size_t at = 0; at == 0 || at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        zlib.push_back(at + n >= raw.size() ? 1 : 0);
        for (std::uint16_t v : {std::uint16_t(n), std::uint16_t(~n)}) {
            zlib.push_back(std::uint8_t(v));
            zlib.push_back(std::uint8_t(v >> 8));
        }
        zlib.insert(zlib.end(), raw.begin() + std::ptrdiff_t(at),
                    raw.begin() + std::ptrdiff_t(at + n));
    }
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(zlib, b << 16 | a);
    chunk("IDAT", zlib);
    chunk("IEND", {});
    return bytes;
}

std::string refusal(const std::function<void()>& load) {
    try {
        load();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "<no error>";
}

// The size comes from the header, so a picture larger than the caller allows is refused
// before its pixels are decoded (a 10000 x 10000 picture would take 400 MB and more).
TEST(ImageFileTest, APictureLargerThanAllowedIsRefusedFromItsHeader) {
    const auto huge = pngHeader(10000, 10000);
    EXPECT_EQ(refusal([&] {
                  ImageFile::decodePng(huge, "Candy.png", {15, 15});
              }),
              "Candy.png: the picture is 10000 x 10000 pixels, larger than 15 x 15");
    const auto wide = pngHeader(16, 15);
    EXPECT_EQ(refusal([&] {
                  ImageFile::decodePng(wide, "Candy.png", {15, 15});
              }),
              "Candy.png: the picture is 16 x 15 pixels, larger than 15 x 15");
    EXPECT_EQ(refusal([&] { ImageFile::decodePng(pngHeader(9000, 1), "a.png"); }),
              "a.png: the picture is 9000 x 1 pixels, larger than 8192 x 8192");
    // Within the size, a header without pixels is a broken file, not a refused size.
    EXPECT_EQ(refusal([&] {
                  ImageFile::decodePng(pngHeader(15, 15), "a.png", {15, 15});
              }).rfind("a.png: broken PNG (", 0),
              0u);
}

// A chunk that declares more bytes than the file has would make the decoder grow its buffer
// to that length first: a file of a few hundred bytes could ask for gigabytes.
TEST(ImageFileTest, AChunkRunningPastTheEndOfTheFileIsRefused) {
    for (const std::uint32_t length : {0x53535353u, 0xffffffffu, 1u}) {
        auto bytes = pngHeader(15, 15);
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(length >> shift));
        for (char c : std::string("IDAT")) bytes.push_back(std::uint8_t(c));
        EXPECT_EQ(refusal([&] {
                      ImageFile::decodePng(bytes, "a.png", {15, 15});
                  }),
                  "a.png: broken PNG (a chunk runs past the end of the file)")
            << length;
    }
    // Bytes after the end chunk are not read.
    auto path = scratchFile("trailing.png");
    ImageFile::savePng(Image(2, 2, {9, 9, 9, 9}), path);
    { std::ofstream(path, std::ios::binary | std::ios::app) << "\xff\xff\xff\xffIDAT"; }
    EXPECT_EQ(ImageFile::loadPng(path).at(1, 1), (Rgba8{9, 9, 9, 9}));
    std::filesystem::remove(path);
}

TEST(ImageFileTest, APictureAsLargeAsAllowedIsRead) {
    auto path = scratchFile("at-limit.png");
    ImageFile::savePng(Image(15, 15, {1, 2, 3, 4}), path);
    const Image loaded = ImageFile::loadPng(path, {15, 15});
    EXPECT_EQ(loaded.width, 15);
    EXPECT_EQ(loaded.height, 15);
    EXPECT_EQ(loaded.at(14, 14), (Rgba8{1, 2, 3, 4}));
    std::filesystem::remove(path);
}

TEST(ImageFileTest, WhatIsNotAPngFileIsRefused) {
    const std::vector<std::uint8_t> cases[] = {
        {},
        {0x89, 'P', 'N', 'G'},
        {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // another format the decoder knows
        {0xff, 0xd8, 0xff, 0xe0, 0, 0, 0, 0, 0, 0},  // and another
    };
    for (const auto& bytes : cases) {
        EXPECT_EQ(refusal([&] { ImageFile::decodePng(bytes, "x.png"); }), "x.png: not a PNG file");
    }
    // A file far larger than any picture is refused before it is read.
    auto path = scratchFile("huge.png");
    { std::ofstream(path, std::ios::binary) << "x"; }
    std::filesystem::resize_file(path, ImageFile::kMaxFileBytes + 1);
    EXPECT_EQ(
        refusal([&] { ImageFile::loadPng(path); }),
        path.string() + ": is 67108865 bytes, more than the 67108864 a picture file may have");
    std::filesystem::remove(path);
}

TEST(ImageFileTest, RowsFromTheBottomAreTheFlippedRows) {
    Image image = picture();
    Image flipped = image.flippedRows();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(flipped.at(x, y), image.atFromBottom(x, y));
            EXPECT_EQ(image.atFromBottom(x, y), image.at(x, 1 - y));
        }
}

TEST(ImageFileTest, FailuresNameTheFile) {
    auto missing = scratchFile("no-such-picture.png");
    try {
        ImageFile::loadPng(missing);
        FAIL() << "loading a missing file must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no-such-picture.png"), std::string::npos);
    }
    EXPECT_THROW(ImageFile::savePng(Image(), scratchFile("empty.png")), std::runtime_error);
}

}  // namespace
}  // namespace pm::platform

namespace pm::platform {
namespace {

// A 2 x 2 picture of two palette colours, rows unfiltered.
const std::vector<std::uint8_t> kTwoColours{255, 0, 0, 0, 0, 255};

TEST(ImageFileTest, APalettePictureIsReadThroughItsPalette) {
    const auto file = pngFile(2, 2, 8, 3, {0, 0, 1, 0, 1, 1}, kTwoColours);
    const Image image = ImageFile::decodePng(file, "a.png", {15, 15});
    EXPECT_EQ(image.at(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(image.at(1, 0), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(image.at(0, 1), (Rgba8{0, 0, 255, 255}));
}

// The decoder would colour such pixels from memory it never set.
TEST(ImageFileTest, APixelPastThePaletteIsRefused) {
    // The second row is filtered (up): 1 + 1 makes the index 2 of a two-colour palette.
    const auto file = pngFile(2, 2, 8, 3, {0, 0, 1, 2, 0, 1}, kTwoColours);
    EXPECT_EQ(refusal([&] {
                  ImageFile::decodePng(file, "a.png", {15, 15});
              }),
              "a.png: broken PNG (a pixel's colour 2 is past the palette's 2)");
    // Packed four to a byte: the last of 3 x 1 pixels reads index 3.
    const auto packed = pngFile(3, 1, 2, 3, {0, 0b00011100}, kTwoColours);
    EXPECT_EQ(refusal([&] {
                  ImageFile::decodePng(packed, "b.png", {15, 15});
              }),
              "b.png: broken PNG (a pixel's colour 3 is past the palette's 2)");
}

// Image data is inflated only as far as the picture's size: a small file could otherwise
// inflate to gigabytes.
TEST(ImageFileTest, ImageDataLargerThanThePictureIsRefused) {
    std::vector<std::uint8_t> raw(2 * (1 + 2 * 4), 0);
    EXPECT_EQ(ImageFile::decodePng(pngFile(2, 2, 8, 6, raw), "a.png", {15, 15}).width, 2);
    raw.resize(raw.size() * 1000, 0);
    EXPECT_EQ(refusal([&] {
                  ImageFile::decodePng(pngFile(2, 2, 8, 6, raw), "a.png", {15, 15});
              }),
              "a.png: broken PNG (the image data is damaged or larger than the picture)");
}

// Only the first chunk is the header. A second "IHDR" claiming 1 x 1 (or 20000 x 20000,
// whose image data would take 1.6 GB to check) must not size the check of the image data;
// the decoder refuses the file for its second header.
TEST(ImageFileTest, ASecondHeaderDoesNotSizeTheImageDataCheck) {
    const std::vector<std::uint8_t> raw(2 * (1 + 2 * 4), 0);
    const std::vector<std::uint8_t> good = pngFile(2, 2, 8, 6, raw);
    for (const std::uint32_t side : {1u, 20000u}) {
        std::vector<std::uint8_t> header = pngHeader(side, side);
        // pngHeader makes a file of the signature and one header chunk; that chunk goes in
        // again right after the first.
        std::vector<std::uint8_t> bytes;
        bytes.reserve(good.size() + header.size());
        for (std::size_t i = 0; i < 33; ++i) bytes.push_back(good[i]);
        for (std::size_t i = 8; i < header.size(); ++i) bytes.push_back(header[i]);
        for (std::size_t i = 33; i < good.size(); ++i) bytes.push_back(good[i]);
        const std::string why =
            refusal([&] { ImageFile::decodePng(bytes, "a.png", {15, 15}); });
        EXPECT_NE(why.find("a.png: broken PNG ("), std::string::npos) << side << ": " << why;
        EXPECT_EQ(why.find("larger than the picture"), std::string::npos) << side << ": " << why;
    }
}

}  // namespace
}  // namespace pm::platform
