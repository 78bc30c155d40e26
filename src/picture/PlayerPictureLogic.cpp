#include "picture/PlayerPictureLogic.h"

#include "framework/core/Engine.h"
#include "level/LevelFeature.h"
#include "picture/PictureChoice.h"
#include "picture/PictureTextures.h"
#include "platform/core/PreferenceStore.h"

namespace GAME::Picture {

void PlayerPictureLogic::onCreate() {
    _levelFeature = getComponent<GAME::Level::LevelFeature>();
}

void PlayerPictureLogic::onEnable() {
    _levelFeature->InitLevel.add<&PlayerPictureLogic::ReadChosenPicture>(this);
}

void PlayerPictureLogic::onDisable() {
    if (_levelFeature)
        _levelFeature->InitLevel.remove<&PlayerPictureLogic::ReadChosenPicture>(this);
}

void PlayerPictureLogic::ReadChosenPicture() {
    GAME::Level::LevelFeature& level = *_levelFeature;
    level.playerPastaTexture = nullptr;
    level.playerPhotoTexture = nullptr;
    const auto* store = engine().service<pm::platform::PreferenceStore>();
    if (!store) return;
    if (const auto picture = chosenPicture(*store)) {
        level.playerPastaTexture = gridTexture(*picture);
        level.playerPhotoTexture = photoTexture(*picture);
    }
}

}  // namespace GAME::Picture
