#pragma once
// The picture button in the place kept for it under the vibration switch, and the picture
// panel on a canvas of its own over the play screen and the shop.
namespace pm::framework {
class Engine;
class SceneObject;
}  // namespace pm::framework

namespace GAME::Content {

inline constexpr int kPicturePanelSortOrder = 3;

// `mainScreenView` is the play screen's view, which the button joins; returns the panel's
// canvas, with PicturePanelRefs and PicturePanelFeature on it.
pm::framework::SceneObject& buildPicturePanel(pm::framework::Engine& engine,
                                              pm::framework::SceneObject& mainScreenView);

}  // namespace GAME::Content
