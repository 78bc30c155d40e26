#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderIds.h"
#include "platform/render/SizedFonts.h"

namespace pm::platform {

class Renderer;

// A string rendered once at one pixel size, in white so any colour can tint it.
struct TextTexture {
    TextureId texture;
    glm::ivec2 size{0};  // pixels; the height is the font's line height
};

// Draws UTF-8 text with SDL2_ttf through the renderer's overlay. Each (text, size) is
// rendered to a texture on first use and kept, up to a bound; the least recently used go
// first, so a label that changes every frame does not grow the cache for ever.
class TextRenderer {
  public:
    // Throws std::runtime_error when SDL2_ttf or the font cannot be loaded.
    explicit TextRenderer(Renderer& renderer, std::filesystem::path fontPath = {},
                          std::size_t cacheLimit = 256);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Width and line height in pixels, for layout; empty text is 0 wide.
    glm::ivec2 measure(std::string_view text, int pixelSize);
    // The cached texture of the text; an empty text has no texture.
    TextTexture texture(std::string_view text, int pixelSize);

    // Draws the text so that the point `alignment` of its box (0, 0 bottom-left, 0.5, 0.5
    // centre, 1, 1 top-right) lands on `anchor`, in drawable pixels with y up. Rotates
    // about the anchor.
    void draw(std::string_view text, int pixelSize, glm::vec2 anchor, const glm::vec4& colour,
              glm::vec2 alignment = glm::vec2(0.5f), float rotationDegrees = 0.0f);

    std::size_t cachedCount() const { return cache_.size(); }

  private:
    struct Entry {
        TextTexture text;
        std::uint64_t lastUse = 0;
    };

    void evictIfFull();

    Renderer& renderer_;
    SizedFonts fonts_;
    std::size_t cacheLimit_;
    std::map<std::pair<std::string, int>, Entry> cache_;
    std::uint64_t useCounter_ = 0;
};

}  // namespace pm::platform
