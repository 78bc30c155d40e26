/*
 * Assembles the advert and analytics components on one object and hands the interstitial and
 * banner hooks their unit ids. The path overload reads the settings and passes them to the other,
 * which does the building.
 */
#include "content/modules/AdHooks.h"

#include "framework/core/Engine.h"
#include "monetisation/AdSettingsFile.h"
#include "monetisation/AppMetricaLogic.h"
#include "monetisation/BannerLogic.h"
#include "monetisation/InitMaxSDK.h"
#include "monetisation/InterstitialsLogic.h"
#include "monetisation/Timer.h"

namespace GAME::Content::Modules {

namespace fw = pm::framework;
using namespace GAME::Unsorted;

fw::SceneObject& buildAdHooks(fw::Engine& engine, const std::filesystem::path& assets) {
    // The settings are read while the argument is evaluated, so a failure leaves no half-built
    // object behind.
    return buildAdHooks(engine, loadAdSettings(assets / "settings" / "ads.json"));
}

fw::SceneObject& buildAdHooks(fw::Engine& engine, const AdSettings& settings) {
    // One scope, so the interstitial hook finds the countdown however the caller builds.
    fw::Engine::ConstructionScope scope(engine);
    fw::SceneObject& object = engine.createObject("AdHooks");
    object.addComponent<Timer>();
    object.addComponent<InitMaxSDK>();
    // The ids are filled in while the construction scope is still open.
    object.addComponent<InterstitialsLogic>().adUnitId = settings.adUnitId;
    object.addComponent<BannerLogic>().bannerAdUnitId = settings.bannerAdUnitId;
    object.addComponent<AppMetricaLogic>();
    return object;
}

}  // namespace GAME::Content::Modules
