#pragma once
// The in-app store of the play scene, on a canvas over the play and level-complete screens: a
// small shop button under the sound switch on the left, and the shop panel, hidden until the
// button opens it, listing the four packs and four subscriptions with their prices and buy
// buttons. The purchase manager sits on the canvas, so purchasing starts with the level, and
// the panel's controller fills the prices once the store is ready; without a store (the
// desktop and browser games) the panel says the shop is not available here instead.
namespace pm::framework {
class Engine;
class SceneObject;
}  // namespace pm::framework

namespace GAME::Content::Modules {

inline constexpr int kShopSortOrder = 2;

// Returns the canvas, with InAppPurchaseManager on it; the panel is its child "ShopView",
// with ShopViewController.
pm::framework::SceneObject& buildShop(pm::framework::Engine& engine);

}  // namespace GAME::Content::Modules
