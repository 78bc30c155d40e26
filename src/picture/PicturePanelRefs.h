#pragma once
// The picture button beside the sound and vibration switches, and the panel it opens: a
// preview of the 15 x 15 result, the recent pictures, and the answers.
#include <vector>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/ui/AnimatedPanel.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"

namespace GAME::Picture {

namespace fw = pm::framework;

class PicturePanelRefs : public fw::Component {
  public:
    fw::Ref<fw::AnimatedPanel> pictureButtonPanel;
    fw::Ref<fw::Button> pictureButton;

    fw::Ref<fw::AnimatedPanel> picturePanel;
    fw::Ref<fw::Image> preview;  // the result, or a plain plate with previewCaption on it
    fw::Ref<fw::Text> previewCaption;
    std::vector<fw::Ref<fw::Text>> messageLines;  // what the panel says, a line each
    fw::Ref<fw::Text> dropHint;                   // where files are dropped on a window
    fw::Ref<fw::Button> chooseButton;             // where the system has an image picker
    fw::Ref<fw::Text> recentTitle;                // over the tiles, when there are any
    fw::Ref<fw::Button> ownPictureTile;           // back to the level's own picture
    std::vector<fw::Ref<fw::Button>> recentTiles;
    fw::Ref<fw::Button> useButton;
    fw::Ref<fw::Button> cancelButton;

    // A short note over the play screen, for a picture dropped once the level has begun.
    fw::Ref<fw::AnimatedPanel> notePanel;
    fw::Ref<fw::Text> noteText;
};

}  // namespace GAME::Picture
