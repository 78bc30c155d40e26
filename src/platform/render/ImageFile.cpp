#include "platform/render/ImageFile.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace pm::platform {

static_assert(sizeof(Rgba8) == 4, "pixels are handed to stb as packed RGBA bytes");

Image ImageFile::loadPng(const std::filesystem::path& path) {
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> data(
        stbi_load(path.c_str(), &width, &height, &channels, 4), &stbi_image_free);
    if (!data)
        throw std::runtime_error("cannot read image " + path.string() + ": " +
                                 stbi_failure_reason());
    Image image(width, height);
    std::memcpy(image.pixels.data(), data.get(), image.pixels.size() * sizeof(Rgba8));
    return image;
}

void ImageFile::savePng(const Image& image, const std::filesystem::path& path) {
    if (image.empty()) throw std::runtime_error("cannot write an empty image to " + path.string());
    int stride = image.width * int(sizeof(Rgba8));
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), stride) ==
        0)
        throw std::runtime_error("cannot write image " + path.string());
}

}  // namespace pm::platform
