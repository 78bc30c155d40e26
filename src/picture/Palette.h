#pragma once
// A few flat colours for a photo, as the game's own pictures have: up to kMaxColours chosen in
// OKLab, where equal distances look equally different, by median cut refined with k-means.
// No randomness: the same samples always give the same palette.
#include <vector>

#include "picture/ColourSpaces.h"

namespace GAME::Picture {

struct Palette {
    static constexpr int kMaxColours = 8;
    // Each colour in linear light, from the samples nearest to it.
    std::vector<Linear> colours;
    std::vector<OkLab> centres;

    // The colour nearest to c; on a tie the earlier one.
    int nearest(const OkLab& c) const;
};

// Chosen from many small samples of the photo, so the blends that averaging leaves along an
// edge are too few to win a colour of their own; colours that end up nearly alike are merged.
Palette choosePalette(const std::vector<Linear>& samples);

}  // namespace GAME::Picture
