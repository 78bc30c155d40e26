#include "content/screens/LevelCompleteLayout.h"

#include "content/screens/UiKit.h"
#include "framework/ui/Canvas.h"
#include "screens/LevelCompleteViewFeature.h"
#include "screens/LevelCompleteViewRefs.h"

namespace GAME::Content {

using namespace Ui;

fw::SceneObject& buildLevelCompleteScreen(fw::Engine& engine) {
    auto& root = engine.createObject("LevelCompleteScreen");
    root.addComponent<fw::Canvas>().sortOrder = 1;
    root.addComponent<fw::UiRect>();
    auto& refs = root.addComponent<GAME::LevelCompleteView::LevelCompleteViewRefs>();

    auto& back = panel(engine, root, "BlackBackPanel", fill());
    image(back.sceneObject(), {0.05f, 0.04f, 0.10f, 0.45f});
    refs.blackBackPanel = &back;

    auto& view = panel(engine, root, "LevelCompleteView", fill());
    refs.levelCompleteView = &view;

    auto& title = panel(engine, view.sceneObject(), "LevelCompleteTextPanel", {{0.5f, 0.5f}, {0.0f, 420.0f}, {1000.0f, 200.0f}}, true);
    text(engine, title.sceneObject(), "LevelCompleteText", "LEVEL COMPLETE", 110.0f, {1.0f, 0.93f, 0.45f, 1.0f}, fill());
    refs.levelCompleteTextPanel = &title;

    auto& circle = panel(engine, view.sceneObject(), "CirclePanel", {{0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 520.0f}});
    image(circle.sceneObject(), {1.0f, 1.0f, 1.0f, 0.25f}, fw::ImageShape::Circle);
    refs.circlePanel = &circle;

    auto& buttonPanel = panel(engine, view.sceneObject(), "NextLevelButtonPanel", {{0.5f, 0.5f}, {0.0f, -520.0f}, {620.0f, 190.0f}});
    refs.nextLevelButtonPanel = &buttonPanel;
    refs.nextLevelButton = &button(engine, buttonPanel.sceneObject(), "NextLevelButton", "NEXT LEVEL", {{0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 190.0f}},
                                   {0.20f, 0.74f, 0.36f, 1.0f}, fw::ImageShape::RoundedRectangle);
    refs.nextLevelButton->getComponent<fw::Image>()->cornerRadius = 95.0f;

    root.addComponent<GAME::LevelCompleteView::LevelCompleteViewFeature>().levelComplete = &refs;
    return root;
}

}  // namespace GAME::Content
