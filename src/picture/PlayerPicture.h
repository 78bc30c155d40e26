#pragma once
// A player's own photo made into a picture for the pasta grid: 15 x 15 cells in a few flat
// colours, as the game's own pictures are drawn, and a small copy of the photo itself for the
// card that is thrown into the machine.
#include <array>
#include <vector>

#include "picture/ColourSpaces.h"
#include "picture/ExifOrientation.h"
#include "picture/PixelView.h"

namespace GAME::Picture {

struct PlayerPicture {
    static constexpr int kCells = 15;
    static constexpr int kPhotoSide = 45;

    // Row 0 at the top, column 0 at the left, as the player sees the photo. Pure white
    // (255, 255, 255) stands for the background, which the grid shows in the level's
    // foundation colour, as it does with the game's own pictures.
    std::array<Srgb8, kCells * kCells> cells{};
    // The colours the cells use, the most used first; at most eight.
    std::vector<Srgb8> palette;
    // The photo's centred square, upright, top row first.
    std::array<Srgb8, kPhotoSide * kPhotoSide> photo{};

    Srgb8 cell(int column, int row) const { return cells[std::size_t(row) * kCells + column]; }
    bool operator==(const PlayerPicture&) const = default;
};

using PictureCells = std::array<Srgb8, PlayerPicture::kCells * PlayerPicture::kCells>;

// The colours the cells use, the most used first (of equally used ones, the first met).
std::vector<Srgb8> paletteOf(const PictureCells& cells);

// Crops the centred square, turns it upright, lays any transparency on white, averages it
// down in linear light and reduces it to a small palette. The same pixels always give the
// same picture.
PlayerPicture reducePicture(const PixelView& pixels, Orientation orientation);

}  // namespace GAME::Picture
