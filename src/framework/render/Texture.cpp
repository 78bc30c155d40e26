#include "framework/render/Texture.h"

#include <stdexcept>

#include "platform/render/ImageFile.h"

namespace pm::framework {

Texture::Texture(int width, int height, std::vector<glm::vec4> pixels, std::string name)
    : width_(width), height_(height), pixels_(std::move(pixels)), name_(std::move(name)) {
    if (width_ <= 0 || height_ <= 0 ||
        pixels_.size() != static_cast<std::size_t>(width_) * height_) {
        throw std::invalid_argument("texture '" + name_ + "': pixel count does not match its size");
    }
}

std::shared_ptr<Texture> Texture::loadPng(const std::string& path,
                                          pm::platform::ImageSize largest) {
    // The reader's messages name the file already.
    const pm::platform::Image image = pm::platform::ImageFile::loadPng(path, largest);
    std::vector<glm::vec4> pixels(static_cast<std::size_t>(image.width) * image.height);
    // Files keep the top row first; textures address the bottom row as row 0.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto& p = image.at(x, image.height - 1 - y);
            pixels[static_cast<std::size_t>(y) * image.width + x] =
                glm::vec4(p.r, p.g, p.b, p.a) / 255.0f;
        }
    }
    return std::make_shared<Texture>(image.width, image.height, std::move(pixels), path);
}

glm::vec4 Texture::getPixel(int x, int y) const {
    // Out-of-range reads clamp to the edge, as texture reads do.
    x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
    y = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

}  // namespace pm::framework
