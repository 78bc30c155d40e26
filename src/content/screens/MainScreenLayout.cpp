#include "content/screens/MainScreenLayout.h"

#include "common/SpriteTapCatcher.h"
#include "content/screens/InterfaceColours.h"
#include "content/screens/UiKit.h"
#include "framework/ui/Slider.h"
#include "mixer/ThrowHintsHand.h"
#include "monetisation/AdService.h"
#include "screens/MainScreenFeature.h"
#include "screens/MainScreenRefs.h"
#include "screens/ProgressBarLogic.h"

namespace GAME::Content {

using namespace Ui;

namespace {

// Everything in the top bar is opaque, so no part of the scene ever shows through it.
const glm::vec4 kOutline{1.0f, 0.93f, 0.40f, 1.0f};
const glm::vec4 kDanger{0.86f, 0.22f, 0.22f, 1.0f};
const glm::vec4 kHint{1.0f, 1.0f, 1.0f, 1.0f};

// A hand hint: a round palm with a finger, and the way it moves drawn as an arrow on the palm,
// turned by arrowTurn degrees.
fw::AnimatedPanel& hand(fw::Engine& engine, fw::SceneObject& parent, const std::string& name,
                        const std::string& arrow, float arrowTurn = 0.0f) {
    auto& p = panel(engine, parent, name, {{0.5f, 0.0f}, {0.0f, 620.0f}, {240.0f, 240.0f}});
    auto& palm = element(engine, p.sceneObject(), name + "Palm",
                         {{0.5f, 0.5f}, {0.0f, -20.0f}, {130.0f, 130.0f}});
    image(palm, kHint, fw::ImageShape::Circle);
    auto& finger = element(engine, p.sceneObject(), name + "Finger",
                           {{0.5f, 0.5f}, {0.0f, 60.0f}, {46.0f, 110.0f}});
    image(finger, kHint, fw::ImageShape::RoundedRectangle).cornerRadius = 23.0f;
    auto& label = text(engine, p.sceneObject(), name + "Arrow", arrow, 90.0f, kInk,
                       {{0.5f, 0.5f}, {0.0f, -20.0f}, {120.0f, 120.0f}});
    label.sceneObject().transform().setLocalEulerAngles({0.0f, 0.0f, arrowTurn});
    return p;
}

// A round switch with its symbol and a caption under it, so sound and vibration stay told
// apart when both are off; the off mark is a slash that leaves the symbol readable.
template <class Icon>
fw::Button& switchButton(fw::Engine& engine, fw::SceneObject& panel, const std::string& name,
                         const std::string& caption, Icon icon, fw::Ref<fw::Image>& offMark) {
    auto& b = button(engine, panel, name, "",
                     {{0.5f, 1.0f}, {0.0f, 0.0f}, {120.0f, 120.0f}, {0.5f, 1.0f}}, kSwitchBlue);
    icon(engine, b.sceneObject());
    auto& plate = element(engine, panel, name + "Caption",
                          {{0.5f, 0.0f}, {0.0f, 0.0f}, {180.0f, 40.0f}, {0.5f, 0.0f}});
    image(plate, kCream, fw::ImageShape::RoundedRectangle).cornerRadius = 20.0f;
    text(engine, plate, name + "CaptionText", caption, 26.0f, kInk, fill());
    offMark = &slash(engine, b.sceneObject(), name + "Off", 124.0f);
    return b;
}

// A speaker: a box and its cone, with one wave in front.
void speakerIcon(fw::Engine& engine, fw::SceneObject& on) {
    image(element(engine, on, "SpeakerBox", {{0.5f, 0.5f}, {-22.0f, 0.0f}, {20.0f, 30.0f}}),
          kWhite);
    text(engine, on, "SpeakerCone", "\u25C0", 52.0f, kWhite,
         {{0.5f, 0.5f}, {-6.0f, 0.0f}, {40.0f, 60.0f}});
    text(engine, on, "SpeakerWave", ")", 44.0f, kWhite,
         {{0.5f, 0.5f}, {24.0f, 2.0f}, {24.0f, 60.0f}});
}

// A phone with a shake mark on each side.
void phoneIcon(fw::Engine& engine, fw::SceneObject& on) {
    image(element(engine, on, "PhoneBody", {{0.5f, 0.5f}, {0.0f, 0.0f}, {36.0f, 60.0f}}), kWhite,
          fw::ImageShape::RoundedRectangle)
        .cornerRadius = 8.0f;
    image(element(engine, on, "PhoneScreen", {{0.5f, 0.5f}, {0.0f, 2.0f}, {24.0f, 40.0f}}),
          kSwitchBlue);
    for (float side : {-1.0f, 1.0f}) {
        image(element(engine, on, side < 0 ? "ShakeLeft" : "ShakeRight",
                      {{0.5f, 0.5f}, {side * 32.0f, 0.0f}, {7.0f, 34.0f}}),
              kWhite, fw::ImageShape::RoundedRectangle)
            .cornerRadius = 3.5f;
    }
}

// A small pill button of the top bar with a word that says what it does.
fw::Button& wordButton(fw::Engine& engine, fw::SceneObject& screen, const std::string& name,
                       const std::string& word, const glm::vec2& anchor, const glm::vec2& at) {
    auto& b = button(engine, screen, name, "", {anchor, at, {160.0f, 84.0f}}, kSmallButton,
                     fw::ImageShape::RoundedRectangle);
    b.getComponent<fw::Image>()->cornerRadius = 42.0f;
    text(engine, b.sceneObject(), name + "Label", word, 32.0f, kWhite, fill());
    return b;
}

// Asks before reset deletes every level reached: the question on a card over a backdrop that
// takes every press, with the two answers.
void resetConfirmation(fw::Engine& engine, fw::SceneObject& screen,
                       GAME::MainScreen::MainScreenRefs& refs) {
    auto& p = panel(engine, screen, "ResetConfirmPanel", fill());
    p.hiddenScale = 1.0f;
    image(p.sceneObject(), kBackdrop, fw::ImageShape::Rectangle, true);
    refs.resetConfirmPanel = &p;
    auto& card = element(engine, p.sceneObject(), "ResetConfirmCard",
                         {{0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 560.0f}});
    image(card, kCream, fw::ImageShape::RoundedRectangle).cornerRadius = 48.0f;
    text(engine, card, "ResetConfirmTitle", "START OVER?", 72.0f, kInk,
         {{0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 100.0f}});
    text(engine, card, "ResetConfirmText", "Every level reached is lost.", 40.0f, kInk,
         {{0.5f, 1.0f}, {0.0f, -210.0f}, {800.0f, 60.0f}});
    auto answer = [&](const std::string& name, const std::string& word, float x,
                      const glm::vec4& color) -> fw::Button& {
        auto& b = button(engine, card, name, word, {{0.5f, 0.0f}, {x, 120.0f}, {360.0f, 120.0f}},
                         color, fw::ImageShape::RoundedRectangle);
        b.getComponent<fw::Image>()->cornerRadius = 60.0f;
        return b;
    };
    refs.resetCancelButton = &answer("ResetCancelButton", "KEEP", -200.0f, kSmallButton);
    refs.resetConfirmButton = &answer("ResetConfirmButton", "RESET", 200.0f, kDanger);
}

}  // namespace

fw::SceneObject& buildMainScreen(fw::Engine& engine) {
    auto& root = screenCanvas(engine, "MainScreen");
    auto& refs = root.addComponent<GAME::MainScreen::MainScreenRefs>();

    auto& view = panel(engine, root, "MainScreenView", fill(), true);
    refs.mainScreenView = &view;
    auto& screen = view.sceneObject();

    // The touch area first, so every button lies on top of it.
    auto& control = element(engine, screen, "ControlImage", fill());
    image(control, {1.0f, 1.0f, 1.0f, 0.01f}, fw::ImageShape::Rectangle, true);
    refs.controlImage = &control.addComponent<GAME::Common::SpriteTapCatcher>();

    // The top bar: the small buttons in the corners, the level on a plate between them, the
    // progress bar under it.
    refs.resetLevelButton =
        &wordButton(engine, screen, "ResetLevelButton", "RESET", {0.0f, 1.0f}, {100.0f, -70.0f});
    refs.musicToggleButton =
        &button(engine, screen, "MusicToggleButton", "\u266B",
                {{0.0f, 1.0f}, {250.0f, -70.0f}, {100.0f, 100.0f}}, kSmallButton);
    refs.interVideoButton =
        &button(engine, screen, "InterVideoButton", "AD",
                {{1.0f, 1.0f}, {-250.0f, -70.0f}, {100.0f, 100.0f}}, kSmallButton);
    refs.restartButton =
        &wordButton(engine, screen, "RestartButton", "SKIP", {1.0f, 1.0f}, {-100.0f, -70.0f});

    auto& levelPanel = panel(engine, screen, "LevelNumberPanel",
                             {{0.5f, 1.0f}, {0.0f, -20.0f}, {460.0f, 100.0f}, {0.5f, 1.0f}}, true);
    refs.levelNumberPanel = &levelPanel;
    image(levelPanel.sceneObject(), kCream, fw::ImageShape::RoundedRectangle).cornerRadius = 50.0f;
    refs.levelNumberText =
        &text(engine, levelPanel.sceneObject(), "LevelNumberText", "Level 1", 68.0f, kInk, fill());

    auto& barPanel = panel(engine, screen, "ProgressBarPanel",
                           {{0.5f, 1.0f}, {0.0f, -150.0f}, {820.0f, 64.0f}, {0.5f, 1.0f}}, true);
    refs.progressBarPanel = &barPanel;
    auto& bar = element(engine, barPanel.sceneObject(), "ProgressBar", fill());
    image(bar, kLilac, fw::ImageShape::RoundedRectangle).cornerRadius = 32.0f;
    auto& fillObject = element(engine, bar, "Fill", fill());
    auto& fillImage = image(fillObject, kGold, fw::ImageShape::RoundedRectangle);
    fillImage.cornerRadius = 32.0f;
    fillImage.fillAmount = 0.0f;
    auto& slider = bar.addComponent<fw::Slider>();
    slider.fill = &fillImage;
    slider.minValue = 0.0f;
    slider.maxValue = 1.0f;
    slider.setValue(0.0f);
    refs.progressBar = &slider;
    auto mark = [&](const char* name, float at) -> fw::Image& {
        auto& m = element(engine, bar, name, {{at, 0.5f}, {0.0f, 0.0f}, {14.0f, 64.0f}});
        return image(m, kSlate, fw::ImageShape::RoundedRectangle);
    };
    refs.d1 = &mark("D1", 1.0f / 3.0f);
    refs.d2 = &mark("D2", 2.0f / 3.0f);
    auto outline = [&](const char* name, float from, float to) -> fw::Image& {
        auto& o = element(engine, bar, name,
                          {{from, 0.0f}, {0.0f, 0.0f}, {0.0f, 12.0f}, {0.5f, 0.5f}, {to, 1.0f}});
        auto& img = image(o, kOutline, fw::ImageShape::RoundedRectangle);
        img.cornerRadius = 30.0f;
        o.setActive(false);
        return img;
    };
    refs.outline1 = &outline("Outline1", 0.0f, 1.0f / 3.0f);
    refs.outline2 = &outline("Outline2", 1.0f / 3.0f, 2.0f / 3.0f);
    refs.outline3 = &outline("Outline3", 2.0f / 3.0f, 1.0f);

    // The switches, shown until the first grab. The place under the vibration switch, across
    // from the shop button, is kept free for one more small button of this group.
    auto& soundPanel = panel(engine, screen, "SoundButtonPanel",
                             {{0.0f, 1.0f}, {130.0f, -380.0f}, {180.0f, 170.0f}}, true);
    refs.soundButtonPanel = &soundPanel;
    refs.soundButton = &switchButton(engine, soundPanel.sceneObject(), "SoundButton", "SOUND",
                                     speakerIcon, refs.soundCrossImage);

    auto& vibrationPanel = panel(engine, screen, "VibrationButtonPanel",
                                 {{1.0f, 1.0f}, {-130.0f, -380.0f}, {180.0f, 170.0f}}, true);
    refs.vibrationButtonPanel = &vibrationPanel;
    refs.vibrationButton = &switchButton(engine, vibrationPanel.sceneObject(), "VibrationButton",
                                         "VIBRATION", phoneIcon, refs.vibrationCrossImage);

    // The cutting hint in the lower third.
    auto& textPanel = panel(engine, screen, "ControlTypeTextPanel",
                            {{0.5f, 0.0f}, {0.0f, 430.0f}, {940.0f, 130.0f}});
    refs.controlTypeTextPanel = &textPanel;
    refs.controlTypeText = &text(engine, textPanel.sceneObject(), "ControlTypeText", "SLIDE TO CUT",
                                 86.0f, kWhite, fill());
    refs.handHold = &hand(engine, screen, "HandHold", "\u25CF");
    refs.handSlideHorizontal = &hand(engine, screen, "HandSlideHorizontal", "\u2194");
    refs.handSlideVertical = &hand(engine, screen, "HandSlideVertical", "\u2195");
    // The sideways arrow turned onto the diagonal the finger slides along.
    refs.handDiagonal = &hand(engine, screen, "HandDiagonal", "\u2194", 45.0f);
    auto& circle =
        element(engine, screen, "CircleHand", {{0.5f, 0.0f}, {0.0f, 700.0f}, {130.0f, 130.0f}});
    refs.circleHand = &image(circle, kHint, fw::ImageShape::Circle);
    circle.setActive(false);

    // The throwing hint: the text over the tray, and the hand, which moves from beside the
    // object towards the drop circle.
    auto& throwText = panel(engine, screen, "TaToThrowTextPanel",
                            {{0.5f, 0.0f}, {0.0f, 330.0f}, {940.0f, 120.0f}});
    refs.taToThrowTextPanel = &throwText;
    refs.tapToThrowText = &text(engine, throwText.sceneObject(), "TapToThrowText",
                                "DRAG IT INTO THE MIXER", 62.0f, kWhite, fill());
    refs.tapToThrowHand = &hand(engine, screen, "TapToThrowHand", "\u2191");
    refs.tapToThrowHand->sceneObject().addComponent<GAME::Level::ThrowHintsHand>();

    resetConfirmation(engine, screen, refs);
    // Without an advertising service (the desktop and browser games) there is nothing to ask for.
    refs.interVideoButton->sceneObject().setActive(engine.service<GAME::Unsorted::AdService>() !=
                                                   nullptr);

    auto& feature = root.addComponent<GAME::MainScreen::MainScreenFeature>();
    feature.mainScreen = &refs;
    root.addComponent<GAME::MainScreen::ProgressBarLogic>();
    return root;
}

}  // namespace GAME::Content
