/*
 * Lays out the canvas shown at the end of a level and wires it to its logic. Each animated panel
 * is stored in a LevelCompleteViewRefs component on the root as it is made, and
 * LevelCompleteViewFeature receives that component at the end. The backdrop is made before the
 * view that holds the title, medal and button, so those lie over it.
 */
#include "content/screens/LevelCompleteLayout.h"

#include "content/modules/Shop.h"
#include "content/screens/InterfaceColours.h"
#include "content/screens/UiKit.h"
#include "screens/LevelCompleteViewFeature.h"
#include "screens/LevelCompleteViewRefs.h"

namespace GAME::Content {

using namespace Ui;

// Checked at compile time, 3 against 2 now: raising the shop's order to 3 without raising this one
// stops the build.
static_assert(kLevelCompleteSortOrder > Modules::kShopSortOrder,
              "the level-complete screen lies over the shop");

namespace {

const glm::vec4 kDimmer{0.05f, 0.04f, 0.10f, 0.55f};
// The title sits on its own opaque plate, so it reads the same over every colour theme.
const glm::vec4 kTitle{1.0f, 0.93f, 0.45f, 1.0f};
const glm::vec4 kGoldLight{1.0f, 0.84f, 0.36f, 1.0f};

// A medal between the title and the button: a gold disc with a white rim and a star.
void medal(fw::Engine& engine, fw::SceneObject& panel) {
    // Made from the largest to the smallest, since later elements cover earlier ones. In the
    // 440-unit panel the 380 disc leaves a 30-unit white rim, and the 300 face leaves a 40-unit
    // gold ring.
    image(element(engine, panel, "CircleRim", fill()), kWhite, fw::ImageShape::Circle);
    image(element(engine, panel, "CircleDisc", {{0.5f, 0.5f}, {0.0f, 0.0f}, {380.0f, 380.0f}}),
          kGold, fw::ImageShape::Circle);
    image(element(engine, panel, "CircleFace", {{0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f}}),
          kGoldLight, fw::ImageShape::Circle);
    text(engine, panel, "CircleStar", "\u2605", 220.0f, kWhite,
         {{0.5f, 0.5f}, {0.0f, 8.0f}, {300.0f, 300.0f}});
}

}  // namespace

fw::SceneObject& buildLevelCompleteScreen(fw::Engine& engine) {
    auto& root = screenCanvas(engine, "LevelCompleteScreen", kLevelCompleteSortOrder);
    auto& refs = root.addComponent<GAME::LevelCompleteView::LevelCompleteViewRefs>();

    // The backdrop takes every press once it is up, so only the next-level button answers.
    auto& back = panel(engine, root, "BlackBackPanel", fill());
    back.hiddenScale = 1.0f;
    image(back.sceneObject(), kDimmer, fw::ImageShape::Rectangle, true);
    refs.blackBackPanel = &back;

    auto& view = panel(engine, root, "LevelCompleteView", fill());
    refs.levelCompleteView = &view;

    auto& title = panel(engine, view.sceneObject(), "LevelCompleteTextPanel",
                        {{0.5f, 0.5f}, {0.0f, 600.0f}, {920.0f, 190.0f}}, true);
    auto& border = element(engine, title.sceneObject(), "LevelCompleteBorder", fill());
    image(border, kGold, fw::ImageShape::RoundedRectangle).cornerRadius = 95.0f;
    auto& plate = element(engine, title.sceneObject(), "LevelCompletePlate",
                          {{0.5f, 0.5f}, {0.0f, 0.0f}, {896.0f, 166.0f}});
    // The plate is 24 units smaller than the border both ways, which leaves a 12-unit gold edge;
    // the radius drops by the same 12, from 95 to 83, so both keep fully round ends.
    image(plate, kInk, fw::ImageShape::RoundedRectangle).cornerRadius = 83.0f;
    text(engine, plate, "LevelCompleteText", "LEVEL COMPLETE", 84.0f, kTitle, fill());
    refs.levelCompleteTextPanel = &title;

    auto& circle = panel(engine, view.sceneObject(), "CirclePanel",
                         {{0.5f, 0.5f}, {0.0f, 80.0f}, {440.0f, 440.0f}});
    medal(engine, circle.sceneObject());
    refs.circlePanel = &circle;

    auto& buttonPanel = panel(engine, view.sceneObject(), "NextLevelButtonPanel",
                              {{0.5f, 0.5f}, {0.0f, -440.0f}, {620.0f, 190.0f}});
    refs.nextLevelButtonPanel = &buttonPanel;
    refs.nextLevelButton = &button(engine, buttonPanel.sceneObject(), "NextLevelButton",
                                   "NEXT LEVEL", {{0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 190.0f}},
                                   kGo, fw::ImageShape::RoundedRectangle);
    // Half the button's height of 190, which makes its ends full half circles; change the two
    // together.
    refs.nextLevelButton->getComponent<fw::Image>()->cornerRadius = 95.0f;

    // Added after every refs field set above, so the feature is handed a filled set.
    root.addComponent<GAME::LevelCompleteView::LevelCompleteViewFeature>().levelComplete = &refs;
    return root;
}

}  // namespace GAME::Content
