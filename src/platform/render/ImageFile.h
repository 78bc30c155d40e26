#pragma once

#include <filesystem>

#include "platform/render/Image.h"

namespace pm::platform {

// PNG reading and writing. Both throw std::runtime_error naming the file on failure.
class ImageFile {
  public:
    // Any PNG, converted to RGBA8.
    static Image loadPng(const std::filesystem::path& path);
    static void savePng(const Image& image, const std::filesystem::path& path);
};

}  // namespace pm::platform
