/*
 * Moves one record between `data` and a JSON string in the preference store. Loading replaces
 * `data` only once the key is found, the text parses and the version is accepted; saving lets
 * contributors fill `data` first, then stamps and writes it.
 */
#include "framework/data/SaveAndLoadDataFeature.h"

#include <optional>

#include "framework/core/Engine.h"
#include "platform/core/AppFacts.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace GAME::SaveAndLoadData {

pm::platform::PreferenceStore* SaveAndLoadDataFeature::store() const {
    return engine().service<pm::platform::PreferenceStore>();
}

void SaveAndLoadDataFeature::TryLoadData() {
    if (!loadingEnabled) return;
    auto* prefs = store();
    if (!prefs || !prefs->hasKey(playerPrefsKey)) return;
    std::string problem;
    const std::optional<StoredData> loaded =
        StoredData::FromJson(prefs->getString(playerPrefsKey), &problem);
    if (!loaded) {
        // A damaged record must not stop start-up: it counts as no record at all, and the next
        // save replaces it.
        pm::platform::log().warning("Stored data under \"" + playerPrefsKey +
                                    "\" is ignored: " + problem);
        return;
    }
    // With a limit of 1.0, a record stamped 0.9 is passed over and `data` keeps its present
    // values.
    if (loaded->dataVersion >= lastValidDataVersion) {
        data = *loaded;
        dataLoaded = true;
    }
}

void SaveAndLoadDataFeature::TrySaveData() {
    if (!savingEnabled) return;
    if (!PrepareDataForSaving.absent()) PrepareDataForSaving.raise();
    // Stamped after the event, so a version set by a contributor is overwritten.
    data.dataVersion = dataVersion;
    if (auto* prefs = store()) prefs->setString(playerPrefsKey, data.ToJson());
}

void SaveAndLoadDataFeature::onPause(bool paused) {
    if (!paused) return;
    const auto* facts = engine().service<pm::platform::AppFacts>();
    // Without an AppFacts service a pause saves nothing.
    if (facts && facts->isPhonePlatform()) TrySaveData();
}

void SaveAndLoadDataFeature::onQuit() {
    TrySaveData();
}

}  // namespace GAME::SaveAndLoadData
