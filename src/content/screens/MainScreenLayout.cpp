#include "content/screens/MainScreenLayout.h"

#include "common/SpriteTapCatcher.h"
#include "content/screens/UiKit.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Slider.h"
#include "screens/MainScreenFeature.h"
#include "screens/MainScreenRefs.h"
#include "screens/ProgressBarLogic.h"

namespace GAME::Content {

using namespace Ui;

namespace {

const glm::vec4 kInk{0.16f, 0.13f, 0.22f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kBarBack{1.0f, 1.0f, 1.0f, 0.55f};
const glm::vec4 kBarFill{0.98f, 0.70f, 0.18f, 1.0f};
const glm::vec4 kMark{0.35f, 0.32f, 0.45f, 1.0f};
const glm::vec4 kOutline{1.0f, 0.93f, 0.40f, 1.0f};
const glm::vec4 kSwitch{0.28f, 0.62f, 0.95f, 1.0f};
const glm::vec4 kSmallButton{0.16f, 0.13f, 0.22f, 0.55f};
const glm::vec4 kHint{1.0f, 1.0f, 1.0f, 0.9f};

// A hand hint: a round palm with a finger, and the way it moves drawn as an arrow label.
fw::AnimatedPanel& hand(fw::Engine& engine, fw::SceneObject& parent, const std::string& name, const std::string& arrow) {
    auto& p = panel(engine, parent, name, {{0.5f, 0.0f}, {0.0f, 620.0f}, {240.0f, 240.0f}});
    auto& palm = element(engine, p.sceneObject(), name + "Palm", {{0.5f, 0.5f}, {0.0f, -20.0f}, {130.0f, 130.0f}});
    image(palm, kHint, fw::ImageShape::Circle);
    auto& finger = element(engine, p.sceneObject(), name + "Finger", {{0.5f, 0.5f}, {0.0f, 60.0f}, {46.0f, 110.0f}});
    image(finger, kHint, fw::ImageShape::RoundedRectangle).cornerRadius = 23.0f;
    text(engine, p.sceneObject(), name + "Arrow", arrow, 110.0f, kInk, {{0.5f, 0.5f}, {0.0f, -20.0f}, {240.0f, 140.0f}});
    return p;
}

}  // namespace

fw::SceneObject& buildMainScreen(fw::Engine& engine) {
    auto& root = engine.createObject("MainScreen");
    root.addComponent<fw::Canvas>();
    root.addComponent<fw::UiRect>();
    auto& refs = root.addComponent<GAME::MainScreen::MainScreenRefs>();

    auto& view = panel(engine, root, "MainScreenView", fill(), true);
    refs.mainScreenView = &view;
    auto& screen = view.sceneObject();

    // The touch area first, so every button lies on top of it.
    auto& control = element(engine, screen, "ControlImage", fill());
    image(control, {1.0f, 1.0f, 1.0f, 0.01f}, fw::ImageShape::Rectangle, true);
    refs.controlImage = &control.addComponent<GAME::Common::SpriteTapCatcher>();

    auto& levelPanel = panel(engine, screen, "LevelNumberPanel", {{0.5f, 1.0f}, {0.0f, -70.0f}, {640.0f, 120.0f}, {0.5f, 1.0f}}, true);
    refs.levelNumberPanel = &levelPanel;
    refs.levelNumberText = &text(engine, levelPanel.sceneObject(), "LevelNumberText", "Level 1", 84.0f, kInk, fill());

    auto& barPanel = panel(engine, screen, "ProgressBarPanel", {{0.5f, 1.0f}, {0.0f, -215.0f}, {820.0f, 64.0f}, {0.5f, 1.0f}}, true);
    refs.progressBarPanel = &barPanel;
    auto& bar = element(engine, barPanel.sceneObject(), "ProgressBar", fill());
    image(bar, kBarBack, fw::ImageShape::RoundedRectangle).cornerRadius = 32.0f;
    auto& fillObject = element(engine, bar, "Fill", fill());
    auto& fillImage = image(fillObject, kBarFill, fw::ImageShape::RoundedRectangle);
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
        return image(m, kMark, fw::ImageShape::RoundedRectangle);
    };
    refs.d1 = &mark("D1", 1.0f / 3.0f);
    refs.d2 = &mark("D2", 2.0f / 3.0f);
    auto outline = [&](const char* name, float from, float to) -> fw::Image& {
        auto& o = element(engine, bar, name, {{from, 0.0f}, {0.0f, 0.0f}, {0.0f, 12.0f}, {0.5f, 0.5f}, {to, 1.0f}});
        auto& img = image(o, kOutline, fw::ImageShape::RoundedRectangle);
        img.cornerRadius = 30.0f;
        o.setActive(false);
        return img;
    };
    refs.outline1 = &outline("Outline1", 0.0f, 1.0f / 3.0f);
    refs.outline2 = &outline("Outline2", 1.0f / 3.0f, 2.0f / 3.0f);
    refs.outline3 = &outline("Outline3", 2.0f / 3.0f, 1.0f);

    auto& soundPanel = panel(engine, screen, "SoundButtonPanel", {{0.0f, 1.0f}, {130.0f, -380.0f}, {150.0f, 150.0f}}, true);
    refs.soundButtonPanel = &soundPanel;
    refs.soundButton = &button(engine, soundPanel.sceneObject(), "SoundButton", "\u266A", {{0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f}}, kSwitch);
    refs.soundCrossImage = &cross(engine, refs.soundButton->sceneObject(), "SoundCross", 130.0f);

    auto& vibrationPanel = panel(engine, screen, "VibrationButtonPanel", {{1.0f, 1.0f}, {-130.0f, -380.0f}, {150.0f, 150.0f}}, true);
    refs.vibrationButtonPanel = &vibrationPanel;
    refs.vibrationButton = &button(engine, vibrationPanel.sceneObject(), "VibrationButton", "\u2248", {{0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f}}, kSwitch);
    refs.vibrationCrossImage = &cross(engine, refs.vibrationButton->sceneObject(), "VibrationCross", 130.0f);

    // The small buttons along the top edge.
    refs.resetLevelButton = &button(engine, screen, "ResetLevelButton", "\u21BA", {{0.0f, 1.0f}, {75.0f, -75.0f}, {100.0f, 100.0f}}, kSmallButton);
    refs.musicToggleButton = &button(engine, screen, "MusicToggleButton", "\u266B", {{0.0f, 1.0f}, {195.0f, -75.0f}, {100.0f, 100.0f}}, kSmallButton);
    refs.interVideoButton = &button(engine, screen, "InterVideoButton", "AD", {{1.0f, 1.0f}, {-195.0f, -75.0f}, {100.0f, 100.0f}}, kSmallButton);
    refs.restartButton = &button(engine, screen, "RestartButton", "\u25B6", {{1.0f, 1.0f}, {-75.0f, -75.0f}, {100.0f, 100.0f}}, kSmallButton);

    // The cutting hint in the lower third.
    auto& textPanel = panel(engine, screen, "ControlTypeTextPanel", {{0.5f, 0.0f}, {0.0f, 430.0f}, {940.0f, 130.0f}});
    refs.controlTypeTextPanel = &textPanel;
    refs.controlTypeText = &text(engine, textPanel.sceneObject(), "ControlTypeText", "SLIDE TO CUT", 86.0f, kWhite, fill());
    refs.handHold = &hand(engine, screen, "HandHold", "\u25CF");
    refs.handSlideHorizontal = &hand(engine, screen, "HandSlideHorizontal", "\u2194");
    refs.handSlideVertical = &hand(engine, screen, "HandSlideVertical", "\u2195");
    refs.handDiagonal = &hand(engine, screen, "HandDiagonal", "\u2922");
    auto& circle = element(engine, screen, "CircleHand", {{0.5f, 0.0f}, {0.0f, 700.0f}, {130.0f, 130.0f}});
    refs.circleHand = &image(circle, kHint, fw::ImageShape::Circle);
    circle.setActive(false);

    // The throwing hint over the tray.
    auto& throwText = panel(engine, screen, "TaToThrowTextPanel", {{0.5f, 0.0f}, {0.0f, 330.0f}, {940.0f, 120.0f}});
    refs.taToThrowTextPanel = &throwText;
    refs.tapToThrowText = &text(engine, throwText.sceneObject(), "TapToThrowText", "DRAG IT INTO THE MIXER", 70.0f, kWhite, fill());
    refs.tapToThrowHand = &hand(engine, screen, "TapToThrowHand", "\u2191");

    auto& feature = root.addComponent<GAME::MainScreen::MainScreenFeature>();
    feature.mainScreen = &refs;
    root.addComponent<GAME::MainScreen::ProgressBarLogic>();
    return root;
}

}  // namespace GAME::Content
