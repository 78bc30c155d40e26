#pragma once
// The elements of the level-complete screen, set where the screen is laid out.
#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/ui/AnimatedPanel.h"
#include "framework/ui/Button.h"

namespace GAME::LevelCompleteView {

class LevelCompleteViewRefs : public pm::framework::Component {
  public:
    pm::framework::Ref<pm::framework::AnimatedPanel> levelCompleteView;
    pm::framework::Ref<pm::framework::AnimatedPanel> levelCompleteTextPanel;
    pm::framework::Ref<pm::framework::AnimatedPanel> nextLevelButtonPanel;
    pm::framework::Ref<pm::framework::AnimatedPanel> blackBackPanel;
    pm::framework::Ref<pm::framework::AnimatedPanel> circlePanel;
    pm::framework::Ref<pm::framework::Button> nextLevelButton;
};

}  // namespace GAME::LevelCompleteView
