#pragma once
// Loads the stored-data record once at start-up and writes it when the application is paused
// on a phone or quits. Contributors copy their current values into `data` when
// PrepareDataForSaving is raised, just before the record is written.
#include <string>

#include "framework/core/Component.h"
#include "framework/core/Event.h"
#include "framework/data/StoredData.h"

namespace pm::platform {
class PreferenceStore;
}

namespace GAME::SaveAndLoadData {

class SaveAndLoadDataFeature : public pm::framework::Component {
  public:
    pm::framework::Event<> PrepareDataForSaving;

    // --- Set in the scene. ---
    float dataVersion = 1.0f;           // the version this program writes
    float lastValidDataVersion = 1.0f;  // the oldest version still accepted on load
    bool loadingEnabled = true;
    bool savingEnabled = true;
    StoredData data;  // as authored until a stored record is accepted
    std::string playerPrefsKey = "StoredData";

    bool dataLoaded = false;

    void TryLoadData();
    void TrySaveData();

    // A pause may be the last moment a phone gives the game; desktops save on quit only.
    void onPause(bool paused) override;
    void onQuit() override;

  private:
    pm::platform::PreferenceStore* store() const;
};

}  // namespace GAME::SaveAndLoadData
