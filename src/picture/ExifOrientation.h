#pragma once
// Phones store a photo as the sensor saw it and note in its EXIF data how to turn it upright.
#include <cstdint>
#include <span>

namespace GAME::Picture {

// The EXIF orientation values: how the stored pixels must be turned to stand upright.
enum class Orientation : int {
    upright = 1,
    mirrored = 2,            // left and right swapped
    upsideDown = 3,          // turned half round
    mirroredUpsideDown = 4,  // top and bottom swapped
    transposed = 5,          // mirrored along the falling diagonal
    turnedLeft = 6,          // stored a quarter turn anticlockwise: turn it clockwise to view
    transverse = 7,          // mirrored along the rising diagonal
    turnedRight = 8,         // stored a quarter turn clockwise: turn it anticlockwise to view
};

// The orientation noted in a JPEG's EXIF segment, read from the start of the file (the
// segment comes before the pixels); upright when there is none or it cannot be read.
Orientation exifOrientation(std::span<const std::uint8_t> fileStart);

// Whether the picture stands upright only after a quarter turn (its width and height swap).
inline bool swapsSides(Orientation o) {
    return static_cast<int>(o) >= 5;
}

}  // namespace GAME::Picture
