#include "picture/PlayerPicture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "picture/Palette.h"
#include "picture/SquareAverage.h"

namespace GAME::Picture {

namespace {

// Fine enough that the blends along an edge are a small share of the samples the palette is
// chosen from, and a whole number of cells and of photo pixels.
constexpr int kSamples = 90;
constexpr int kPerCell = kSamples / PlayerPicture::kCells;
constexpr int kPerPhotoPixel = kSamples / PlayerPicture::kPhotoSide;
static_assert(kPerCell * PlayerPicture::kCells == kSamples);
static_assert(kPerPhotoPixel * PlayerPicture::kPhotoSide == kSamples);

// A light colour with hardly any hue is a white background in a photo (paper, a wall, the
// sky of an overcast day) and becomes the foundation colour, as white does in the game's own
// pictures: OKLab lightness from 0.9 (an sRGB grey of about 222) and chroma up to 0.04.
constexpr double kWhiteLightness = 0.9;
constexpr double kWhiteChroma = 0.04;
constexpr Srgb8 kWhite{255, 255, 255};

// Where pixel (x, y) of the upright square comes from in the stored one.
std::pair<int, int> storedPlace(Orientation o, int x, int y, int n) {
    switch (o) {
        case Orientation::upright:
            return {x, y};
        case Orientation::mirrored:
            return {n - 1 - x, y};
        case Orientation::upsideDown:
            return {n - 1 - x, n - 1 - y};
        case Orientation::mirroredUpsideDown:
            return {x, n - 1 - y};
        case Orientation::transposed:
            return {y, x};
        case Orientation::turnedLeft:
            return {y, n - 1 - x};
        case Orientation::transverse:
            return {n - 1 - y, n - 1 - x};
        case Orientation::turnedRight:
            return {n - 1 - y, x};
    }
    return {x, y};
}

std::vector<Linear> upright(const std::vector<Linear>& stored, Orientation o, int n) {
    std::vector<Linear> out(stored.size());
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const auto [sx, sy] = storedPlace(o, x, y, n);
            out[std::size_t(y) * n + x] = stored[std::size_t(sy) * n + sx];
        }
    }
    return out;
}

// Means of block x block squares of an n x n grid.
std::vector<Linear> blockMeans(const std::vector<Linear>& grid, int n, int block) {
    const int m = n / block;
    std::vector<Linear> out(std::size_t(m) * m);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Linear& c = grid[std::size_t(y) * n + x];
            Linear& o = out[std::size_t(y / block) * m + x / block];
            o.r += c.r;
            o.g += c.g;
            o.b += c.b;
        }
    }
    const double count = double(block) * block;
    for (Linear& o : out) o = {o.r / count, o.g / count, o.b / count};
    return out;
}

bool nearWhite(const Linear& colour) {
    const OkLab lab = okLabFromLinear(colour);
    return lab.L >= kWhiteLightness && std::hypot(lab.a, lab.b) <= kWhiteChroma;
}

}  // namespace

PlayerPicture reducePicture(const PixelView& pixels, Orientation orientation) {
    const std::vector<Linear> samples =
        upright(averageCentreSquare(pixels, kSamples), orientation, kSamples);

    PlayerPicture picture;
    const std::vector<Linear> photo = blockMeans(samples, kSamples, kPerPhotoPixel);
    for (std::size_t i = 0; i < photo.size(); ++i) picture.photo[i] = srgb8FromLinear(photo[i]);

    const Palette palette = choosePalette(samples);
    std::vector<Srgb8> colours;
    for (const Linear& c : palette.colours)
        colours.push_back(nearWhite(c) ? kWhite : srgb8FromLinear(c));

    const std::vector<Linear> cells = blockMeans(samples, kSamples, kPerCell);
    for (std::size_t i = 0; i < cells.size(); ++i)
        picture.cells[i] = colours[std::size_t(palette.nearest(okLabFromLinear(cells[i])))];
    picture.palette = paletteOf(picture.cells);
    return picture;
}

std::vector<Srgb8> paletteOf(const PictureCells& cells) {
    std::vector<std::pair<Srgb8, int>> uses;
    for (const Srgb8& c : cells) {
        auto it =
            std::find_if(uses.begin(), uses.end(), [&](const auto& u) { return u.first == c; });
        if (it == uses.end()) {
            uses.emplace_back(c, 1);
        } else {
            ++it->second;
        }
    }
    std::stable_sort(uses.begin(), uses.end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    std::vector<Srgb8> palette;
    for (const auto& u : uses) palette.push_back(u.first);
    return palette;
}

}  // namespace GAME::Picture
