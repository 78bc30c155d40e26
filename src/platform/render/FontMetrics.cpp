#include "platform/render/FontMetrics.h"

#include <algorithm>
#include <stdexcept>

#include <SDL2/SDL_ttf.h>

#include "platform/render/FontLocator.h"

namespace pm::platform {

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        bool ok = length > 0 && i + length <= text.size();
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1F
                     : length == 3 ? lead & 0x0F
                                   : lead & 0x07;
        for (int k = 1; ok && k < length; ++k) {
            ok = (byte(i + k) >> 6) == 0x2;
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void FontMetrics::FontCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

FontMetrics::FontMetrics(std::filesystem::path fontPath)
    : fontPath_(fontPath.empty() ? FontLocator::dejaVuSansBold() : std::move(fontPath)) {
    // SDL2_ttf counts its starts, so this may live beside a text renderer.
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    started_ = true;
    font(32);
}

FontMetrics::~FontMetrics() {
    fonts_.clear();
    if (started_) TTF_Quit();
}

TTF_Font& FontMetrics::font(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) return *found->second;
    std::unique_ptr<TTF_Font, FontCloser> opened(TTF_OpenFont(fontPath_.c_str(), pixelSize));
    if (!opened)
        throw std::runtime_error("cannot open font " + fontPath_.string() + ": " + TTF_GetError());
    return *fonts_.emplace(pixelSize, std::move(opened)).first->second;
}

bool FontMetrics::hasGlyph(char32_t c) {
    return TTF_GlyphIsProvided32(&font(32), static_cast<Uint32>(c)) != 0;
}

std::vector<char32_t> FontMetrics::missingGlyphs(std::string_view text) {
    std::vector<char32_t> missing;
    for (char32_t c : decodeUtf8(text)) {
        if (!hasGlyph(c) && std::find(missing.begin(), missing.end(), c) == missing.end())
            missing.push_back(c);
    }
    return missing;
}

glm::ivec2 FontMetrics::measure(std::string_view text, int pixelSize) {
    TTF_Font& sized = font(pixelSize);
    glm::ivec2 size(0, TTF_FontHeight(&sized));
    if (!text.empty() && TTF_SizeUTF8(&sized, std::string(text).c_str(), &size.x, &size.y) != 0)
        throw std::runtime_error(std::string("text: cannot measure: ") + TTF_GetError());
    return size;
}

}  // namespace pm::platform
