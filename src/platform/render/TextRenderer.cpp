/*
 * Turns strings into white textures and queues them as overlay quads. draw() gets its texture from
 * texture(), which answers from the cache or renders the text, converts the surface, makes room
 * with evictIfFull() and uploads the result. A use counter, raised on each hit and each insert,
 * orders the entries by age. The cache owns its textures, so an id from texture() may be destroyed
 * by a later call and is better asked for again than stored.
 */
#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <SDL2/SDL_ttf.h>

#include "platform/core/Log.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"

namespace pm::platform {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// SDL2_ttf gives ARGB8888; GL wants bytes in R, G, B, A order, which is SDL's RGBA32.
Image toImage(SDL_Surface& rendered) {
    Surface rgba(SDL_ConvertSurfaceFormat(&rendered, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw std::runtime_error(std::string("text: cannot convert: ") + SDL_GetError());
    Image image(rgba->w, rgba->h);
    // Rows are copied one by one because a surface's pitch can be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.at(0, y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(rgba->w) * sizeof(Rgba8));
    return image;
}

// A character the font lacks is drawn as an empty box: say which, as the text is first drawn.
void warnOfMissingGlyphs(const std::string& text, TTF_Font& font) {
    for (char32_t c : decodeUtf8(text)) {
        if (TTF_GlyphIsProvided32(&font, static_cast<Uint32>(c))) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        log().warning(std::string("text: the font has no glyph for ") + code + " in \"" + text +
                      "\"");
    }
}

}  // namespace

TextRenderer::TextRenderer(Renderer& renderer, std::filesystem::path fontPath,
                           std::size_t cacheLimit)
    : renderer_(renderer),
      fonts_(std::move(fontPath)),
      cacheLimit_(std::max<std::size_t>(cacheLimit, 1)) {}

TextRenderer::~TextRenderer() {
    // The ids belong to the renderer, so it has to outlive this object.
    for (auto& [key, entry] : cache_) renderer_.destroyTexture(entry.text.texture);
}

glm::ivec2 TextRenderer::measure(std::string_view text, int pixelSize) {
    return fonts_.measure(text, pixelSize);
}

TextTexture TextRenderer::texture(std::string_view text, int pixelSize) {
    // Empty text still reports a line height, so layout keeps its row; draw() sees the invalid id
    // and queues nothing.
    if (text.empty()) return {TextureId{}, {0, TTF_FontHeight(&fonts_.at(pixelSize))}};
    std::pair key(std::string(text), pixelSize);
    auto found = cache_.find(key);
    if (found != cache_.end()) {
        found->second.lastUse = ++useCounter_;
        return found->second.text;
    }
    // Reached only on a cache miss, so text drawn every frame does not repeat its warning unless
    // it was evicted in between.
    warnOfMissingGlyphs(key.first, fonts_.at(pixelSize));
    Surface rendered(
        TTF_RenderUTF8_Blended(&fonts_.at(pixelSize), key.first.c_str(), {255, 255, 255, 255}));
    if (!rendered) throw std::runtime_error(std::string("text: cannot render: ") + TTF_GetError());
    Image image = toImage(*rendered);
    // Room is made after rendering has succeeded, so a failed render evicts nothing, and before
    // the insert, so the cache stays within its limit.
    evictIfFull();
    TextTexture made{renderer_.createTexture(image, TextureFilter::linear),
                     {image.width, image.height}};
    cache_.emplace(std::move(key), Entry{made, ++useCounter_});
    return made;
}

void TextRenderer::evictIfFull() {
    if (cache_.size() < cacheLimit_) return;
    // With a limit of 2, using A, B, then A leaves last uses A = 3 and B = 2, so a new C evicts B.
    // The limit is at least 1, so a full cache has an entry to find. Quads already queued with the
    // evicted texture still draw, as the renderer keeps it until the frame is drawn.
    auto oldest = std::min_element(cache_.begin(), cache_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
    });
    renderer_.destroyTexture(oldest->second.text.texture);
    cache_.erase(oldest);
}

void TextRenderer::draw(std::string_view text, int pixelSize, glm::vec2 anchor,
                        const glm::vec4& colour, glm::vec2 alignment, float rotationDegrees) {
    TextTexture made = texture(text, pixelSize);
    if (!made.texture.valid()) return;
    glm::vec2 size(made.size);
    OverlayQuad quad;
    // A 100x20 text centred on anchor (200, 50) starts at (150, 40). Using the same alignment as
    // the pivot keeps the anchor fixed under rotation.
    quad.position = anchor - alignment * size;
    quad.size = size;
    quad.colour = colour;
    quad.texture = made.texture;
    quad.rotationDegrees = rotationDegrees;
    quad.pivot = alignment;
    renderer_.overlay(quad);
}

}  // namespace pm::platform
