#pragma once
// The places where adverts and analytics attach, on one object: the countdown the
// interstitial hook holds, the ad mediation start-up, the interstitial and banner hooks with
// their unit ids, and the level-count analytics. The hooks find the level hub and the
// countdown when they wake, so build this with the rest of the play scene.
#include <filesystem>

#include "monetisation/AdSettings.h"

namespace pm::framework {
class Engine;
class SceneObject;
}  // namespace pm::framework

namespace GAME::Content::Modules {

// Reads the unit ids from settings/ads.json under the assets folder; throws
// GAME::Common::SettingsError naming the file and the field, before building anything.
pm::framework::SceneObject& buildAdHooks(pm::framework::Engine& engine,
                                         const std::filesystem::path& assets);
// The same with ids already read, for a scene that reads its settings once at start-up.
pm::framework::SceneObject& buildAdHooks(pm::framework::Engine& engine,
                                         const GAME::Unsorted::AdSettings& settings);

}  // namespace GAME::Content::Modules
