/*
 * Converts colours between 8-bit sRGB, linear light and OKLab. Decoding looks values up in a
 * table, while encoding computes the curve for each component. OKLab is reached only from linear
 * values, so an sRGB colour must be decoded first.
 */
#include "picture/ColourSpaces.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace GAME::Picture {

namespace {

double decode(double s) {
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double encode(double l) {
    return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

// Built once, on the first call. Its 256 entries cover every std::uint8_t, so callers need no
// range check.
const std::array<double, 256>& decodeTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) t[std::size_t(i)] = decode(i / 255.0);
        return t;
    }();
    return table;
}

std::uint8_t encode8(double l) {
    // Clamping first keeps the rounded result within 0 to 255, so the cast cannot wrap: 1.2 gives
    // 255, and 0.5 gives 188.
    const double s = encode(std::clamp(l, 0.0, 1.0));
    return static_cast<std::uint8_t>(std::lround(s * 255.0));
}

}  // namespace

double linearFromSrgb8(std::uint8_t value) {
    return decodeTable()[value];
}

Linear linearFromSrgb8(const Srgb8& c) {
    return {linearFromSrgb8(c.r), linearFromSrgb8(c.g), linearFromSrgb8(c.b)};
}

Srgb8 srgb8FromLinear(const Linear& c) {
    return {encode8(c.r), encode8(c.g), encode8(c.b)};
}

// Björn Ottosson's OKLab, from linear sRGB.
OkLab okLabFromLinear(const Linear& c) {
    const double l = 0.4122214708 * c.r + 0.5363325363 * c.g + 0.0514459929 * c.b;
    const double m = 0.2119034982 * c.r + 0.6806995451 * c.g + 0.1073969566 * c.b;
    const double s = 0.0883024619 * c.r + 0.2817188376 * c.g + 0.6299787005 * c.b;
    // cbrt also accepts negative values, where std::pow with a fractional exponent would give NaN.
    const double l3 = std::cbrt(l), m3 = std::cbrt(m), s3 = std::cbrt(s);
    return {0.2104542553 * l3 + 0.7936177850 * m3 - 0.0040720468 * s3,
            1.9779984951 * l3 - 2.4285922050 * m3 + 0.4505937099 * s3,
            0.0259040371 * l3 + 0.7827717662 * m3 - 0.8086757660 * s3};
}

double squaredDistance(const OkLab& x, const OkLab& y) {
    const double dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
    return dL * dL + da * da + db * db;
}

}  // namespace GAME::Picture
