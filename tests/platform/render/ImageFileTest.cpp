#include "platform/render/ImageFile.h"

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
