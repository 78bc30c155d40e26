#pragma once
// A picture kept in memory with readable pixels (the 15 x 15 pasta pictures are read pixel
// by pixel); the renderer uploads it when it is first drawn.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ImageFile.h"

namespace pm::framework {

class Texture {
  public:
    Texture(int width, int height, std::vector<glm::vec4> pixels, std::string name = {});
    // Loads a PNG; throws std::runtime_error naming the file when it cannot, and refuses from
    // the file's header a picture wider or taller than `largest`.
    static std::shared_ptr<Texture> loadPng(
        const std::string& path,
        pm::platform::ImageSize largest = pm::platform::ImageFile::kLargest);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Row 0 is the bottom row, as common engines address texture pixels.
    glm::vec4 getPixel(int x, int y) const;
    const std::vector<glm::vec4>& pixels() const { return pixels_; }
    bool nearestFilter = true;

  private:
    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;
    std::string name_;
};

}  // namespace pm::framework
