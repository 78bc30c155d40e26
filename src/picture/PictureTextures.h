#pragma once
// A player's picture as the textures the play scene draws with.
#include <memory>

#include <glm/glm.hpp>

#include "framework/render/Texture.h"
#include "picture/PlayerPicture.h"

namespace GAME::Picture {

// What the pasta grid reads its colours from. The grid puts an image's left column at its
// largest x, which the main view shows on the right, so this texture holds the picture
// mirrored: the player sees it the right way round.
std::shared_ptr<pm::framework::Texture> gridTexture(const PlayerPicture& picture);
// The photo on the face of the card that is thrown, smoothly filtered.
std::shared_ptr<pm::framework::Texture> photoTexture(const PlayerPicture& picture);
// The 15 x 15 result as the grid will show it, the right way round, with the background in
// the level's foundation colour lightened as the grid lightens it.
std::shared_ptr<pm::framework::Texture> previewTexture(const PlayerPicture& picture,
                                                       const glm::vec4& foundationColour);

}  // namespace GAME::Picture
