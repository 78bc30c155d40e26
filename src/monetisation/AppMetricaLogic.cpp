/*
 * Counts level starts. It looks up the LevelFeature once, listens to its events while enabled, and
 * on each start raises the count held there before writing it to the preference store.
 */
#include "monetisation/AppMetricaLogic.h"

#include "common/SaturatingAdd.h"
#include "framework/core/Engine.h"
#include "framework/data/PrefsKeys.h"
#include "level/LevelFeature.h"
#include "platform/core/PreferenceStore.h"

namespace GAME::Unsorted {

void AppMetricaLogic::onCreate() {
    _levelFeature = engine().find<GAME::Level::LevelFeature>();
}

void AppMetricaLogic::onEnable() {
    _levelFeature->LevelStarted.add<&AppMetricaLogic::LevelStarted>(this);
    _levelFeature->LevelEnd.add<&AppMetricaLogic::LevelEnd>(this);
}

void AppMetricaLogic::onDisable() {
    _levelFeature->LevelStarted.remove<&AppMetricaLogic::LevelStarted>(this);
    _levelFeature->LevelEnd.remove<&AppMetricaLogic::LevelEnd>(this);
}

void AppMetricaLogic::LevelStarted() {
    GAME::Level::LevelFeature& level = *_levelFeature;
    // At the largest int the count stays put instead of wrapping to a negative number.
    level.levelCount = GAME::Common::saturatingAdd(level.levelCount, 1);
    // Without a preference store the count still rises in memory but is not saved.
    if (auto* store = engine().service<pm::platform::PreferenceStore>())
        store->setInt(GAME::Global::PrefsKeys::LevelCount, level.levelCount);
}

void AppMetricaLogic::LevelEnd(bool) {}

}  // namespace GAME::Unsorted
