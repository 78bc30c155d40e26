/*
 * Decodes UTF-8 into code points and answers questions about glyphs and text size from a set of
 * sized fonts. missingGlyphs runs the decoder and asks hasGlyph about each code point, while
 * measure passes the bytes on undecoded.
 */
#include "platform/render/FontMetrics.h"

#include <algorithm>

#include <SDL2/SDL_ttf.h>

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
        // The length is checked against the end first, so the loop below can't read past a cut-off
        // sequence.
        bool ok = length > 0 && i + length <= text.size();
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1F
                     : length == 3 ? lead & 0x0F
                                   : lead & 0x07;
        for (int k = 1; ok && k < length; ++k) {
            ok = (byte(i + k) >> 6) == 0x2;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 =
            // 233, the letter é.
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skipping one byte, not the whole expected length, keeps what follows: E2 41 gives
            // U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

FontMetrics::FontMetrics(std::filesystem::path fontPath) : fonts_(std::move(fontPath)) {}

bool FontMetrics::hasGlyph(char32_t c) {
    // Which glyphs exist doesn't depend on the size, so one size answers for all.
    return TTF_GlyphIsProvided32(&fonts_.at(32), static_cast<Uint32>(c)) != 0;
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
    return fonts_.measure(text, pixelSize);
}

}  // namespace pm::platform
