/*
 * Opens a font the first time its pixel size is asked for and keeps it in a map, which measure()
 * also goes through by way of at(). Entries are not removed, so a returned font reference stays
 * valid for the life of the SizedFonts.
 */
#include "platform/render/SizedFonts.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <SDL2/SDL_ttf.h>

#include "platform/render/FontLocator.h"

namespace pm::platform {

SizedFonts::TtfLibrary::TtfLibrary() {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
}

SizedFonts::TtfLibrary::~TtfLibrary() {
    TTF_Quit();
}

void SizedFonts::FontCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

SizedFonts::SizedFonts(std::filesystem::path fontPath)
    : fontPath_(fontPath.empty() ? FontLocator::dejaVuSansBold() : std::move(fontPath)) {
    // library_ is declared first, so SDL2_ttf is already running when this opens a font, and is
    // stopped again if the opening throws.
    at(32);
}

// The fonts close before the library stops: members go in reverse order.
SizedFonts::~SizedFonts() = default;

TTF_Font& SizedFonts::at(int pixelSize) {
    // Clamped before the lookup, so sizes 0 and -5 share the entry for 1.
    pixelSize = std::max(pixelSize, 1);
    auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) return *found->second;
    std::unique_ptr<TTF_Font, FontCloser> opened(TTF_OpenFont(fontPath_.c_str(), pixelSize));
    if (!opened)
        throw std::runtime_error("cannot open font " + fontPath_.string() + ": " + TTF_GetError());
    return *fonts_.emplace(pixelSize, std::move(opened)).first->second;
}

glm::ivec2 SizedFonts::measure(std::string_view text, int pixelSize) {
    TTF_Font& sized = at(pixelSize);
    // The height is set first because empty text skips TTF_SizeUTF8(). The string copy supplies
    // the terminating zero that a string_view may lack.
    glm::ivec2 size(0, TTF_FontHeight(&sized));
    if (!text.empty() && TTF_SizeUTF8(&sized, std::string(text).c_str(), &size.x, &size.y) != 0)
        throw std::runtime_error(std::string("text: cannot measure: ") + TTF_GetError());
    return size;
}

}  // namespace pm::platform
