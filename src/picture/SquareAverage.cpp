/*
 * Averages the centred square of a picture into side x side linear-light cells, weighting every
 * pixel by the exact area it shares with a cell. Each axis is worked out alone, as a table of
 * pixel-to-cell shares. Each picture row is then folded into one row of cells by the horizontal
 * shares, and that row is added to the cells by the vertical ones, so a pixel's weight is the
 * product of the two. The sums are divided by the cell area only at the very end.
 */
#include "picture/SquareAverage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace GAME::Picture {

namespace {

// How the pixels of one axis fall into the cells: pixel first + i lies in cells
// entries[start[i]] .. entries[start[i + 1]] - 1, each with the length it covers.
struct AxisShares {
    struct Share {
        int cell;
        double weight;
    };
    int first = 0;
    std::vector<std::size_t> start;
    std::vector<Share> entries;
};

// In units of 1 / (2 * cells) pixel every edge is a whole number: pixel i spans
// [2Ni, 2N(i + 1)), the centred square of length m in an axis of length n spans
// [N(n - m), N(n + m)), and cell c spans 2m of it from there.
AxisShares sharesOf(int length, int square, int cells) {
    const std::int64_t n = length, m = square, N = cells;
    // With length 4, square 3 and 2 cells the square spans units 2 to 14 and each cell covers 6.
    // Pixels 0 to 3 cover 2, 4, 4 and 2 units: the first two fall in cell 0, the others in cell 1.
    const std::int64_t from = N * (n - m);
    AxisShares axis;
    // When n - m is odd the square begins halfway through a pixel. Rounding down here, and up for
    // the last, keeps both half-covered pixels in.
    axis.first = static_cast<int>((n - m) / 2);
    const int last = static_cast<int>((n + m + 1) / 2);  // one past the last pixel touched
    for (int i = axis.first; i < last; ++i) {
        axis.start.push_back(axis.entries.size());
        const std::int64_t p0 = 2 * N * i, p1 = p0 + 2 * N;
        const std::int64_t lo = std::max(p0, from), hi = std::min(p1, from + 2 * m * N);
        if (lo >= hi) continue;
        // Starts at the cell that holds lo, so no earlier cell is tried. A pixel wider than a cell
        // runs through several: with length 1 and 3 cells, the one pixel gives 2 units to each.
        for (std::int64_t c = (lo - from) / (2 * m); c < N; ++c) {
            const std::int64_t c0 = from + 2 * m * c, c1 = c0 + 2 * m;
            if (c0 >= hi) break;
            const std::int64_t covered = std::min(hi, c1) - std::max(lo, c0);
            if (covered > 0) axis.entries.push_back({static_cast<int>(c), double(covered)});
        }
    }
    // Closes the last pixel's range, since readers look up start[i + 1] for every pixel.
    axis.start.push_back(axis.entries.size());
    return axis;
}

// The pixel in linear light, laid on white by its alpha.
template <int Channels>
Linear pixelOnWhite(const std::uint8_t* p) {
    if constexpr (Channels <= 2) {
        const double v = linearFromSrgb8(p[0]);
        if constexpr (Channels == 1) {
            return {v, v, v};
        } else {
            // The colour is weighted by alpha here, so it must not arrive already multiplied by
            // it. White is 1.0 in linear light, so w alone is its share: black with alpha 51 gives
            // 0.8, and alpha 0 gives white whatever the colour.
            const double a = p[1] / 255.0, w = 1.0 - a;
            return {a * v + w, a * v + w, a * v + w};
        }
    } else {
        const double r = linearFromSrgb8(p[0]), g = linearFromSrgb8(p[1]),
                     b = linearFromSrgb8(p[2]);
        if constexpr (Channels == 3) {
            return {r, g, b};
        } else {
            const double a = p[3] / 255.0, w = 1.0 - a;
            return {a * r + w, a * g + w, a * b + w};
        }
    }
}

// The channel count is a template argument, so the choice of pixel layout is made once per picture
// and not for each pixel.
template <int Channels>
void accumulate(const PixelView& picture, const AxisShares& xs, const AxisShares& ys, int side,
                std::vector<Linear>& cells) {
    std::vector<Linear> row(static_cast<std::size_t>(side));
    // Rows are taken to follow each other without padding.
    const std::size_t stride = static_cast<std::size_t>(picture.width) * Channels;
    const std::size_t columns = xs.start.size() - 1;
    for (std::size_t j = 0; j + 1 < ys.start.size(); ++j) {
        if (ys.start[j] == ys.start[j + 1]) continue;
        std::fill(row.begin(), row.end(), Linear{});
        const std::uint8_t* line =
            picture.pixels + (static_cast<std::size_t>(ys.first) + j) * stride;
        for (std::size_t i = 0; i < columns; ++i) {
            // Converted once per pixel, even when the pixel is shared out among several cells.
            const Linear c =
                pixelOnWhite<Channels>(line + (static_cast<std::size_t>(xs.first) + i) * Channels);
            for (std::size_t k = xs.start[i]; k < xs.start[i + 1]; ++k) {
                Linear& cell = row[static_cast<std::size_t>(xs.entries[k].cell)];
                const double w = xs.entries[k].weight;
                cell.r += w * c.r;
                cell.g += w * c.g;
                cell.b += w * c.b;
            }
        }
        // A picture row that straddles an edge between cells is added to both cell rows, each time
        // with its own share.
        for (std::size_t k = ys.start[j]; k < ys.start[j + 1]; ++k) {
            Linear* out = &cells[static_cast<std::size_t>(ys.entries[k].cell) * side];
            const double w = ys.entries[k].weight;
            for (int c = 0; c < side; ++c) {
                out[c].r += w * row[std::size_t(c)].r;
                out[c].g += w * row[std::size_t(c)].g;
                out[c].b += w * row[std::size_t(c)].b;
            }
        }
    }
}

}  // namespace

std::vector<Linear> averageCentreSquare(const PixelView& picture, int side) {
    // The channel check also guards the switch below, whose default case reads four bytes per
    // pixel.
    if (picture.width < 1 || picture.height < 1 || !picture.pixels || side < 1 ||
        picture.channels < 1 || picture.channels > 4)
        throw std::invalid_argument("averageCentreSquare: no pixels to average");
    // Both axes use the shorter side, so the cells stay square in the photo.
    const int square = std::min(picture.width, picture.height);
    const AxisShares xs = sharesOf(picture.width, square, side);
    const AxisShares ys = sharesOf(picture.height, square, side);
    std::vector<Linear> cells(static_cast<std::size_t>(side) * side);
    switch (picture.channels) {
        case 1:
            accumulate<1>(picture, xs, ys, side, cells);
            break;
        case 2:
            accumulate<2>(picture, xs, ys, side, cells);
            break;
        case 3:
            accumulate<3>(picture, xs, ys, side, cells);
            break;
        default:
            accumulate<4>(picture, xs, ys, side, cells);
            break;
    }
    // Every cell covers (2m)^2 of the units squared.
    const double area = 4.0 * double(square) * double(square);
    // For a square of 3 the shares of a cell add up to 6 on each axis, hence 36 in all; an
    // all-white photo therefore comes out as 1.0 again.
    for (Linear& c : cells) {
        c.r /= area;
        c.g /= area;
        c.b /= area;
    }
    return cells;
}

}  // namespace GAME::Picture
