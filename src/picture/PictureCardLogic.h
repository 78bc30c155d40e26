#pragma once
// The card that is thrown in place of the level's object when the player chose a picture:
// as it is made it puts the level's photo on its face.
#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/render/MeshRenderer.h"

namespace GAME::Picture {

class PictureCardLogic : public pm::framework::Component {
  public:
    // Set by the template before the card is finished.
    pm::framework::Ref<pm::framework::MeshRenderer> face;

    void onFirstFrame() override;
};

}  // namespace GAME::Picture
