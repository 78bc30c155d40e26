#include "platform/render/ImageFile.h"

#include <filesystem>
#include <string>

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
