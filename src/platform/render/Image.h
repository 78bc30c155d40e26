#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace pm::platform {

// One RGBA8 pixel.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Rgba8&) const = default;
    // Components in 0..1, as the game's colours are.
    glm::vec4 toColour() const { return glm::vec4(r, g, b, a) / 255.0f; }
};

// RGBA8 pixels stored row by row from the top row down, as image files keep them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;

    Image() = default;
    Image(int w, int h, Rgba8 fill = {}) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

    bool empty() const { return pixels.empty(); }
    // Origin at the top-left, as in the file.
    Rgba8& at(int x, int y) { return pixels.at(std::size_t(y) * width + x); }
    const Rgba8& at(int x, int y) const { return pixels.at(std::size_t(y) * width + x); }
    // Origin at the bottom-left, as screen pixels and texture coordinates count.
    const Rgba8& atFromBottom(int x, int y) const { return at(x, height - 1 - y); }

    // The same picture upside down.
    Image flippedRows() const;
};

}  // namespace pm::platform
