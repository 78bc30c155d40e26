/*
 * Passes a press of the button on the same object to the panel with the tile's index; until
 * SetUpPanel has set panel, a press does nothing.
 */
#include "picture/PictureTileLogic.h"

#include "framework/ui/Button.h"
#include "picture/PicturePanelFeature.h"

namespace GAME::Picture {

void PictureTileLogic::onEnable() {
    if (auto* b = getComponent<pm::framework::Button>())
        b->onClick.add<&PictureTileLogic::Clicked>(this);
}

void PictureTileLogic::onDisable() {
    if (auto* b = getComponent<pm::framework::Button>())
        b->onClick.remove<&PictureTileLogic::Clicked>(this);
}

void PictureTileLogic::Clicked() {
    if (panel) panel->ShowRecent(index);
}

}  // namespace GAME::Picture
