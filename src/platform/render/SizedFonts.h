#pragma once
// One font file opened at each pixel size asked for, kept open for the next ask. Starts
// SDL2_ttf for as long as it lives (SDL2_ttf counts its starts, so several may coexist).
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

typedef struct _TTF_Font TTF_Font;

namespace pm::platform {

class SizedFonts {
  public:
    // Throws std::runtime_error when SDL2_ttf or the font cannot be loaded (checked at once,
    // not at the first text). The default is the font the game draws with.
    explicit SizedFonts(std::filesystem::path fontPath = {});
    ~SizedFonts();
    SizedFonts(const SizedFonts&) = delete;
    SizedFonts& operator=(const SizedFonts&) = delete;

    // The font at that size (at least 1 pixel).
    TTF_Font& at(int pixelSize);
    // Width and line height in pixels at that size; empty text is 0 wide.
    glm::ivec2 measure(std::string_view text, int pixelSize);

  private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    struct TtfLibrary {
        TtfLibrary();
        ~TtfLibrary();
        TtfLibrary(const TtfLibrary&) = delete;
        TtfLibrary& operator=(const TtfLibrary&) = delete;
    };

    TtfLibrary library_;
    std::filesystem::path fontPath_;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
};

}  // namespace pm::platform
