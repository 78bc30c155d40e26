#pragma once
// The colour spaces a photo passes through on its way to the grid: 8-bit sRGB as files keep
// it, linear light for averaging (averaging sRGB values darkens every edge), and OKLab for
// judging which colours look alike.
#include <cstdint>

namespace GAME::Picture {

struct Srgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Srgb8&) const = default;
};

struct Linear {
    double r = 0.0, g = 0.0, b = 0.0;
};

struct OkLab {
    double L = 0.0, a = 0.0, b = 0.0;
};

// One 8-bit sRGB component in linear light, from a table.
double linearFromSrgb8(std::uint8_t value);
// Linear light back to 8-bit sRGB, clamped and rounded to the nearest step.
Srgb8 srgb8FromLinear(const Linear& colour);
Linear linearFromSrgb8(const Srgb8& colour);

OkLab okLabFromLinear(const Linear& colour);
double squaredDistance(const OkLab& x, const OkLab& y);

}  // namespace GAME::Picture
