#pragma once
// From an image file, or its bytes, to a player's picture: decoded, then reduced.
// Throws PictureError with a message for the player.
#include <cstdint>
#include <filesystem>
#include <span>

#include "picture/PlayerPicture.h"

namespace GAME::Picture {

PlayerPicture readPlayerPicture(const std::filesystem::path& file);
PlayerPicture readPlayerPicture(std::span<const std::uint8_t> bytes);

}  // namespace GAME::Picture
