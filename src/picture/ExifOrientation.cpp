/*
 * Finds how a photo must be turned by walking the JPEG's segments from the start until one holds
 * EXIF data, then searching the TIFF directory inside it. exifOrientation hands fromTiff a span
 * that begins at the TIFF header, because the offsets stored there count from that point. Damaged,
 * foreign or missing data ends in upright, so a caller cannot tell these cases apart.
 */
#include "picture/ExifOrientation.h"

#include <cstddef>
#include <cstring>

namespace GAME::Picture {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

std::uint16_t read16(const std::uint8_t* p, bool bigEndian) {
    return bigEndian ? std::uint16_t(p[0] << 8 | p[1]) : std::uint16_t(p[1] << 8 | p[0]);
}

std::uint32_t read32(const std::uint8_t* p, bool bigEndian) {
    // Each byte is widened before the shift: as a plain int, a byte of 0x80 or more moved up 24
    // bits would not fit.
    return bigEndian ? std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                           std::uint32_t(p[2]) << 8 | p[3]
                     : std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 |
                           std::uint32_t(p[1]) << 8 | p[0];
}

// The orientation entry of the first image directory of a TIFF block, as EXIF keeps it.
Orientation fromTiff(std::span<const std::uint8_t> tiff) {
    if (tiff.size() < 8) return Orientation::upright;
    bool bigEndian;
    if (tiff[0] == 'M' && tiff[1] == 'M') {
        bigEndian = true;
    } else if (tiff[0] == 'I' && tiff[1] == 'I') {
        bigEndian = false;
    } else {
        return Orientation::upright;
    }
    if (read16(&tiff[2], bigEndian) != 42) return Orientation::upright;
    const std::uint32_t directory = read32(&tiff[4], bigEndian);
    // The size is at least 8 here, so the subtraction cannot wrap; it leaves room for the two-byte
    // entry count.
    if (directory > tiff.size() - 2) return Orientation::upright;
    const std::size_t entries = read16(&tiff[directory], bigEndian);
    for (std::size_t i = 0; i < entries; ++i) {
        // Entries are 12 bytes each, after the two-byte count: with the directory at 8, entry 0 is
        // at 10 and entry 1 at 22.
        const std::size_t at = std::size_t(directory) + 2 + 12 * i;
        // The count may claim more entries than the block holds, so the search stops at the first
        // that does not fit whole.
        if (at + 12 > tiff.size()) break;
        if (read16(&tiff[at], bigEndian) != kOrientationTag) continue;
        if (read16(&tiff[at + 2], bigEndian) != kShortType || read32(&tiff[at + 4], bigEndian) != 1)
            return Orientation::upright;
        // A single short fills the first two bytes of the four-byte value field in either byte
        // order, so it is not read with read32.
        const std::uint16_t value = read16(&tiff[at + 8], bigEndian);
        return value >= 1 && value <= 8 ? static_cast<Orientation>(value) : Orientation::upright;
    }
    return Orientation::upright;
}

}  // namespace

Orientation exifOrientation(std::span<const std::uint8_t> file) {
    if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) return Orientation::upright;
    std::size_t at = 2;
    while (at + 4 <= file.size()) {
        if (file[at] != 0xFF) return Orientation::upright;
        const std::uint8_t marker = file[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // Start of the pixels or end of the image: no EXIF came before them.
        if (marker == 0xDA || marker == 0xD9) return Orientation::upright;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length of their own
            at += 2;
            continue;
        }
        // The length is big-endian whatever order the TIFF block uses, and counts its own two
        // bytes but not the marker: 00 10 means 16, so 14 bytes of body and the next marker 18
        // bytes on.
        const std::size_t length = std::size_t(file[at + 2]) << 8 | file[at + 3];
        if (length < 2 || at + 2 + length > file.size()) return Orientation::upright;
        const std::span<const std::uint8_t> body = file.subspan(at + 4, length - 2);
        // Other data can share marker 0xE1, so a segment without the Exif prefix is stepped over
        // like the rest.
        if (marker == 0xE1 && body.size() >= 6 && std::memcmp(body.data(), "Exif\0\0", 6) == 0)
            return fromTiff(body.subspan(6));
        at += 2 + length;
    }
    return Orientation::upright;
}

}  // namespace GAME::Picture
