// Synthetic pictures through the whole reduction: the 15 x 15 cells and their palette come
// out as a player would draw them, and the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "picture/PlayerPicture.h"
#include "support/SyntheticPictures.h"

using GAME::Picture::Orientation;
using GAME::Picture::PlayerPicture;
using GAME::Picture::reducePicture;
using GAME::Picture::Srgb8;
using pm::testing::Pixels;
using pm::testing::rgb;

namespace {

// The checks below also write 7 for the middle cell and 14 for the last one, so they hold only
// while a side has 15 cells.
constexpr int N = PlayerPicture::kCells;
constexpr Srgb8 kWhite{255, 255, 255};
constexpr Srgb8 kRed{220, 40, 40};
constexpr Srgb8 kBlue{40, 60, 200};
constexpr Srgb8 kGreen{30, 150, 60};

// One picture and what its reduction must give. It is painted only when its case runs, so the 36
// MB of the 4000 x 3000 one are held for that case alone.
struct Case {
    std::string name;
    std::function<Pixels()> make;
    std::vector<Srgb8> palette;  // the expected colours, the most used first; empty: not pinned
    // May be empty where the palette says it all; the test asks before calling, since calling an
    // empty std::function throws.
    std::function<void(const PlayerPicture&)> check;
};

// A disc of `colour` with radius r around the picture's centre.
bool inDisc(int x, int y, int w, int h, double r) {
    // The half moves to the pixel's centre. In a picture 300 wide, columns 149 and 150 then both
    // lie 0.5 from the middle, which gives the disc the exact symmetry its mirror checks ask for.
    return std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) <= r;
}

// Noise of up to +-amount, the same for the same place.
int noise(int x, int y, int amount) {
    // Unsigned arithmetic wraps by definition, so every run and platform gets the same value. With
    // amount 24 the remainder is 0 to 48, shifted to -24 to 24; place (0, 0) hashes to 0 and gives
    // -24. The amount must not be negative.
    std::uint32_t v = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return int(v % std::uint32_t(2 * amount + 1)) - amount;
}

// A plain cast would wrap 260 to 4. The noisy picture's values stay between 6 and 254, so there
// the clamp changes nothing and does not shift the grain's mean.
std::uint8_t clamp8(int v) {
    return std::uint8_t(std::clamp(v, 0, 255));
}

// The weights sum to 1, so a grey gives its own value and white 255. They are applied to the sRGB
// values as stored, which is enough for comparing neighbours.
double lightness(Srgb8 c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

void expectRows(const PlayerPicture& p, int from, int to, Srgb8 colour) {
    for (int y = from; y <= to; ++y)
        for (int x = 0; x < N; ++x) EXPECT_EQ(p.cell(x, y), colour) << "cell " << x << ", " << y;
}

std::vector<Case> cases() {
    return {
        {"TwoHalves",
         [] {
             return Pixels::paint(60, 40, 3, [](int, int y) { return rgb(y < 20 ? kRed : kBlue); });
         },
         // The middle row straddles the edge and takes one of the two colours, not a blend.
         {kRed, kBlue},
         [](const PlayerPicture& p) {
             // The middle 40 x 40 square gives cells of 2.67 pixels, so the edge at y = 20 falls
             // at 7.5 cells: row 6 ends at 18.67, row 8 starts at 21.33, and only row 7 sees both
             // colours.
             expectRows(p, 0, 6, kRed);
             expectRows(p, 8, 14, kBlue);
             const Srgb8 middle = p.cell(0, 7);
             EXPECT_TRUE(middle == kRed || middle == kBlue);
             for (int x = 0; x < N; ++x) EXPECT_EQ(p.cell(x, 7), middle);
         }},
        {"CentredDisc",
         [] {
             return Pixels::paint(300, 300, 3, [](int x, int y) {
                 return rgb(inDisc(x, y, 300, 300, 90.0) ? kGreen : kWhite);
             });
         },
         {kWhite, kGreen},
         [](const PlayerPicture& p) {
             EXPECT_EQ(p.cell(7, 7), kGreen);
             EXPECT_EQ(p.cell(0, 0), kWhite);
             EXPECT_EQ(p.cell(14, 14), kWhite);
             EXPECT_EQ(p.cell(7, 1), kWhite);  // radius 90 of 300: 4.5 cells
             // Cells are 20 pixels and the disc's top is at y = 60, where row 3 starts. The centre
             // of this cell lies 80 from the middle, inside the radius of 90; row 1 ends at 40,
             // well outside.
             EXPECT_EQ(p.cell(7, 3), kGreen);
             for (int y = 0; y < N; ++y)
                 for (int x = 0; x < N; ++x) {
                     EXPECT_EQ(p.cell(x, y), p.cell(N - 1 - x, y));
                     EXPECT_EQ(p.cell(x, y), p.cell(x, N - 1 - y));
                 }
         }},
        {"Gradient",
         [] {
             return Pixels::paint(240, 240, 3, [](int x, int) {
                 const auto v = std::uint8_t(x * 255 / 239);
                 return std::vector<std::uint8_t>{v, v, v};
             });
         },
         {},
         [](const PlayerPicture& p) {
             EXPECT_GE(p.palette.size(), 6u);
             EXPECT_LE(p.palette.size(), 8u);
             for (int x = 0; x < N; ++x) {
                 for (int y = 1; y < N; ++y) EXPECT_EQ(p.cell(x, y), p.cell(x, 0));
                 if (x > 0) {
                     EXPECT_GE(lightness(p.cell(x, 0)), lightness(p.cell(x - 1, 0)));
                 }
             }
             EXPECT_LT(lightness(p.cell(0, 0)), 40.0);
             // The last cell covers values 238 to 255 and must still come out as full white. The
             // first covers 0 to 16; the bound of 40 leaves it room to share a colour with
             // brighter cells.
             EXPECT_EQ(p.cell(14, 0), kWhite);
         }},
        {"TransparentAroundARedSquare",
         [] {
             return Pixels::paint(100, 100, 4, [](int x, int y) {
                 const bool inside = x >= 30 && x < 70 && y >= 30 && y < 70;
                 return inside ? std::vector<std::uint8_t>{kRed.r, kRed.g, kRed.b, 255}
                               : std::vector<std::uint8_t>{0, 0, 0, 0};
             });
         },
         {kWhite, kRed},
         [](const PlayerPicture& p) {
             // Transparent pixels are stored as black here, so a white corner shows that the
             // picture is laid over white and the hidden colour has no say.
             EXPECT_EQ(p.cell(0, 0), kWhite);
             EXPECT_EQ(p.cell(7, 7), kRed);
         }},
        {"HalfTransparentBlackIsMidGreyInLinearLight",
         [] {
             return Pixels::paint(20, 20, 2, [](int, int) {
                 return std::vector<std::uint8_t>{0, 128};
             });
         },
         // Half the light of white: linear 0.498, sRGB 187 (averaging sRGB values gives 127).
         {Srgb8{187, 187, 187}},
         {}},
        {"OnePixel",
         [] {
             return Pixels::paint(1, 1, 3, [](int, int) {
                 return std::vector<std::uint8_t>{200, 100, 50};
             });
         },
         {Srgb8{200, 100, 50}},
         [](const PlayerPicture& p) {
             EXPECT_EQ(p.photo[0], (Srgb8{200, 100, 50}));
         }},
        {"GreyPicture",
         [] {
             return Pixels::paint(30, 30, 1,
                                  [](int, int) { return std::vector<std::uint8_t>{64}; });
         },
         {Srgb8{64, 64, 64}},
         {}},
        {"NoisyPhotoOf4000x3000",
         [] {
             // Orange on the left, teal on the right, with grain; the crop takes the middle
             // 3000 columns.
             return Pixels::paint(4000, 3000, 3, [](int x, int y) {
                 const int n = noise(x, y, 24);
                 return x < 2000 ? std::vector<std::uint8_t>{clamp8(230 + n), clamp8(130 + n),
                                                             clamp8(40 + n)}
                                 : std::vector<std::uint8_t>{clamp8(30 + n), clamp8(150 + n),
                                                             clamp8(160 + n)};
             });
         },
         {},
         [](const PlayerPicture& p) {
             ASSERT_EQ(p.palette.size(), 2u);
             const Srgb8 left = p.cell(0, 0), right = p.cell(14, 0);
             for (int y = 0; y < N; ++y)
                 for (int x = 0; x < N; ++x)
                     if (x != 7) {
                         // The crop keeps columns 500 to 3499, 200 to a cell. The change at 2000
                         // falls in the middle of cell 7, which covers 1900 to 2099, so that
                         // column may take either colour and is left out.
                         EXPECT_EQ(p.cell(x, y), x < 7 ? left : right);
                     }
             // The grain averages away: the flat colours are those under it.
             EXPECT_NEAR(left.r, 230, 3);
             EXPECT_NEAR(left.g, 130, 3);
             EXPECT_NEAR(right.b, 160, 3);
         }},
    };
}

}  // namespace

TEST(PictureReduction, SyntheticPicturesGiveTheirCellsAndPalette) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Pixels pixels = c.make();
        const PlayerPicture picture = reducePicture(pixels.view(), Orientation::upright);
        if (!c.palette.empty()) {
            EXPECT_EQ(picture.palette, c.palette);
            // Every cell takes a colour of the palette.
            int outside = 0;
            for (const Srgb8& cell : picture.cells)
                outside += std::find(c.palette.begin(), c.palette.end(), cell) == c.palette.end();
            EXPECT_EQ(outside, 0) << "cells of a colour not in the palette";
        }
        EXPECT_LE(picture.palette.size(), 8u);
        if (c.check) c.check(picture);
        // Reduces the same pixels again, so a result that depends on chance or on something left
        // from the first run shows up.
        EXPECT_EQ(reducePicture(pixels.view(), Orientation::upright), picture)
            << "a second run gave another picture";
    }
}

// Quadrants red, green / blue, white as stored; each orientation shows them turned upright.
TEST(PictureReduction, OrientationTurnsThePictureUpright) {
    // The fourth colour differs from the other three, so no two of the eight orientations put the
    // same colours in the four corners.
    constexpr Srgb8 kYellow{230, 200, 30};
    const Pixels stored = Pixels::paint(30, 30, 3, [&](int x, int y) {
        return rgb(y < 15 ? (x < 15 ? kRed : kGreen) : (x < 15 ? kBlue : kYellow));
    });
    struct Expected {
        Orientation orientation;
        Srgb8 topLeft, topRight, bottomLeft, bottomRight;
    };
    // The names tell how the stored picture lies. One turned left is turned clockwise: the stored
    // bottom left, blue, comes to the top left and red goes to the top right. Transposed swaps
    // green and blue across the diagonal; transverse swaps red and yellow.
    const Expected table[] = {
        {Orientation::upright, kRed, kGreen, kBlue, kYellow},
        {Orientation::mirrored, kGreen, kRed, kYellow, kBlue},
        {Orientation::upsideDown, kYellow, kBlue, kGreen, kRed},
        {Orientation::mirroredUpsideDown, kBlue, kYellow, kRed, kGreen},
        {Orientation::transposed, kRed, kBlue, kGreen, kYellow},
        {Orientation::turnedLeft, kBlue, kRed, kYellow, kGreen},
        {Orientation::transverse, kYellow, kGreen, kBlue, kRed},
        {Orientation::turnedRight, kGreen, kYellow, kRed, kBlue},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(static_cast<int>(e.orientation));
        const PlayerPicture p = reducePicture(stored.view(), e.orientation);
        EXPECT_EQ(p.cell(0, 0), e.topLeft);
        EXPECT_EQ(p.cell(14, 0), e.topRight);
        EXPECT_EQ(p.cell(0, 14), e.bottomLeft);
        EXPECT_EQ(p.cell(14, 14), e.bottomRight);
        EXPECT_EQ(p.photo[0], e.topLeft);
    }
}
