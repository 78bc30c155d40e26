/*
 * Makes the grid, photo and preview textures from a player's picture. All three go through one
 * helper, which visits each texture pixel and asks a callback for the colour; the helper handles
 * row order and mirroring, so callbacks use the picture's own coordinates.
 */
#include "picture/PictureTextures.h"

#include <vector>

#include "common/ColorFunctions.h"

namespace GAME::Picture {

namespace {

namespace fw = pm::framework;

glm::vec4 colourOf(Srgb8 c) {
    return glm::vec4(c.r, c.g, c.b, 255.0f) / 255.0f;
}

// Textures count rows from the bottom; the pictures keep their top row first.
template <class Pixel>
std::shared_ptr<fw::Texture> texture(int side, bool mirrored, Pixel pixel, const char* name) {
    // For a side of 15, texture row 0 takes picture row 14, and when mirrored, column 0 takes
    // column 14.
    std::vector<glm::vec4> pixels(std::size_t(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[std::size_t(y) * side + x] = pixel(mirrored ? side - 1 - x : x, side - 1 - y);
    return std::make_shared<fw::Texture>(side, side, std::move(pixels), name);
}

}  // namespace

std::shared_ptr<fw::Texture> gridTexture(const PlayerPicture& picture) {
    return texture(
        PlayerPicture::kCells, true, [&](int x, int y) { return colourOf(picture.cell(x, y)); },
        "player picture");
}

std::shared_ptr<fw::Texture> photoTexture(const PlayerPicture& picture) {
    auto t = texture(
        PlayerPicture::kPhotoSide, false,
        [&](int x, int y) {
            return colourOf(picture.photo[std::size_t(y) * PlayerPicture::kPhotoSide + x]);
        },
        "player photo");
    t->nearestFilter = false;
    return t;
}

std::shared_ptr<fw::Texture> previewTexture(const PlayerPicture& picture,
                                            const glm::vec4& foundation) {
    const glm::vec4 background =
        GAME::Common::withBrightness(foundation, GAME::Common::brightness(foundation) + 0.1f);
    return texture(
        PlayerPicture::kCells, false,
        [&](int x, int y) {
            const Srgb8 c = picture.cell(x, y);
            // Exact white stands for the background, since reducePicture turns near-white palette
            // colours into it. Alpha is set to 1 whatever the foundation colour holds.
            return c == Srgb8{255, 255, 255} ? glm::vec4(glm::vec3(background), 1.0f) : colourOf(c);
        },
        "player picture preview");
}

}  // namespace GAME::Picture
