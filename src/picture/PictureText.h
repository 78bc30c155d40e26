#pragma once
// A player's picture as text for the preference store: a version tag, then the cells and the
// photo as hexadecimal RGB. Reading accepts only text of exactly that form; anything else
// (an older game's, a damaged entry) is no picture.
#include <optional>
#include <string>
#include <string_view>

#include "picture/PlayerPicture.h"

namespace GAME::Picture {

std::string pictureToText(const PlayerPicture& picture);
std::optional<PlayerPicture> pictureFromText(std::string_view text);

}  // namespace GAME::Picture
