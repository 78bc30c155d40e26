#pragma once
// Shrinks a photo to a few cells: the centred square of the picture, laid on white, each cell
// the average of the area it covers in linear light. Works a row at a time on the decoded
// 8-bit pixels, so a photo of many megapixels needs no copy of its own.
#include <vector>

#include "picture/ColourSpaces.h"
#include "picture/PixelView.h"

namespace GAME::Picture {

// side x side cells, row 0 at the top. Pixels that straddle a cell's edge count towards each
// cell by the share of them it covers, so any picture size works, smaller than the grid too.
std::vector<Linear> averageCentreSquare(const PixelView& picture, int side);

}  // namespace GAME::Picture
