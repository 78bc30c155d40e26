#pragma once
// The system's image picker, where there is one: in the browser an <input type="file"
// accept="image/*">, which offers the camera and the gallery on phones. The browser decodes
// the chosen photo itself, turns it upright by its EXIF orientation and shrinks its centred
// square to at most kLargestSide pixels a side, so a 50-megapixel photo reaches the game as
// about a megabyte. On the desktop there is none: pictures are dropped on the window.
#include "picture/PictureInbox.h"

namespace GAME::Picture {

// 6 x 90: the reduction's samples then each average a 6 x 6 block of what arrives.
inline constexpr int kLargestSide = 540;

// Gives the inbox its openPicker where the system has a picker; does nothing elsewhere.
void installSystemPicker(PictureInbox& inbox);

}  // namespace GAME::Picture
