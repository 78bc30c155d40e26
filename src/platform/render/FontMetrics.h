#pragma once
// The game's font without a renderer: which characters it can draw and how much room a text
// takes, so screens can be checked where no window exists.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/SizedFonts.h"

namespace pm::platform {

// The code points of UTF-8 text; a malformed sequence gives U+FFFD for each bad byte.
std::vector<char32_t> decodeUtf8(std::string_view text);

class FontMetrics {
  public:
    // Throws std::runtime_error when SDL2_ttf or the font cannot be loaded. The default is
    // the font the game draws with.
    explicit FontMetrics(std::filesystem::path fontPath = {});
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    bool hasGlyph(char32_t c);
    // The characters of the text that the font has no glyph for, in order, each once.
    std::vector<char32_t> missingGlyphs(std::string_view text);
    // Width and line height in pixels at that size, as the text renderer draws it.
    glm::ivec2 measure(std::string_view text, int pixelSize);

  private:
    SizedFonts fonts_;
};

}  // namespace pm::platform
