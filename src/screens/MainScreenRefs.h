#pragma once
// The elements of the play screen, set where the screen is laid out. Other components reach
// them through MainScreenFeature::mainScreen.
#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/ui/AnimatedPanel.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"

namespace GAME::Common {
class SpriteTapCatcher;
}

namespace GAME::MainScreen {

class MainScreenRefs : public pm::framework::Component {
  public:
    template <class T>
    using Ref = pm::framework::Ref<T>;
    using AnimatedPanel = pm::framework::AnimatedPanel;
    using Button = pm::framework::Button;
    using Image = pm::framework::Image;
    using Text = pm::framework::Text;

    Ref<AnimatedPanel> mainScreenView;
    Ref<Button> restartButton;
    Ref<Button> resetLevelButton;
    Ref<AnimatedPanel> levelNumberPanel;
    Ref<Text> levelNumberText;
    Ref<AnimatedPanel> progressBarPanel;
    Ref<pm::framework::Slider> progressBar;
    Ref<GAME::Common::SpriteTapCatcher> controlImage;  // the touch area for cutting
    Ref<Text> controlTypeText;
    Ref<AnimatedPanel> handHold;
    Ref<AnimatedPanel> handSlideHorizontal;
    Ref<AnimatedPanel> handSlideVertical;
    Ref<AnimatedPanel> handDiagonal;
    Ref<AnimatedPanel> controlTypeTextPanel;
    Ref<AnimatedPanel> soundButtonPanel;
    Ref<AnimatedPanel> vibrationButtonPanel;
    Ref<Button> soundButton;
    Ref<Button> vibrationButton;
    Ref<Image> soundCrossImage;      // shown while sound is off
    Ref<Image> vibrationCrossImage;  // shown while vibration is off
    Ref<Image> d1;                   // progress-bar marks
    Ref<Image> d2;
    Ref<Image> outline1;  // progress-bar outlines
    Ref<Image> outline2;
    Ref<Image> outline3;
    Ref<Image> circleHand;  // the circling hand hint
    Ref<AnimatedPanel> tapToThrowHand;
    Ref<AnimatedPanel> taToThrowTextPanel;
    Ref<Text> tapToThrowText;
    Ref<Button> interVideoButton;
    Ref<Button> musicToggleButton;
    // Reset deletes every level reached, so it asks first: this panel, hidden until the reset
    // button is pressed, holds the question and its two answers.
    Ref<AnimatedPanel> resetConfirmPanel;
    Ref<Button> resetConfirmButton;
    Ref<Button> resetCancelButton;
};

}  // namespace GAME::MainScreen
