/*
 * Puts the stored picture choice on the level as a grid texture and a photo texture at creation;
 * without a level, a store or a choice, both fields keep what they had.
 */
#include "picture/PlayerPictureLogic.h"

#include "framework/core/Engine.h"
#include "level/LevelFeature.h"
#include "picture/PictureChoice.h"
#include "picture/PictureTextures.h"
#include "platform/core/PreferenceStore.h"

namespace GAME::Picture {

void PlayerPictureLogic::onCreate() {
    auto* level = getComponent<GAME::Level::LevelFeature>();
    const auto* store = engine().service<pm::platform::PreferenceStore>();
    if (!level || !store) return;
    if (const auto picture = chosenPicture(*store)) {
        level->playerPastaTexture = gridTexture(*picture);
        level->playerPhotoTexture = photoTexture(*picture);
    }
}

}  // namespace GAME::Picture
