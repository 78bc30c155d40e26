#pragma once
// The level paints its background image in the theme's colour. Screen images are drawn over
// the 3D scene, so the background is the renderer's clear gradient instead: this component
// keeps that gradient in the image's colour, lighter at the top.
#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/ui/Image.h"

namespace GAME::Content {

class SceneBackground : public pm::framework::Component {
  public:
    // Its object stays inactive, so the image itself is never drawn.
    pm::framework::Ref<pm::framework::Image> image;

    void afterEveryFrame() override;
};

}  // namespace GAME::Content
