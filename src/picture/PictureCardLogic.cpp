/*
 * Puts the level's player photo on the card's face, and does nothing when the renderer or level is
 * absent.
 */
#include "picture/PictureCardLogic.h"

#include "framework/core/Engine.h"
#include "level/LevelFeature.h"

namespace GAME::Picture {

void PictureCardLogic::onFirstFrame() {
    auto* level = engine().find<GAME::Level::LevelFeature>();
    if (auto* renderer = face.get(); renderer && level)
        renderer->material().texture = level->playerPhotoTexture;
}

}  // namespace GAME::Picture
