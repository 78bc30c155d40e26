/*
 * Exercises the saving and loading of a small record, a version and two volumes, kept as JSON text
 * in a preference store. The fixture puts the feature and a contributor on one object of an engine
 * that has been given an in-memory store. Each test sets the feature's public fields or the stored
 * text, then calls load or save directly, or sends a pause or quit through the engine. What is
 * checked afterwards is the live record, the stored text, the log and how often the contributor
 * was asked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/core/Engine.h"
#include "framework/data/SaveAndLoadDataFeature.h"
#include "platform/core/AppFacts.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/ScopedLogCapture.h"

using GAME::SaveAndLoadData::SaveAndLoadDataFeature;
using GAME::SaveAndLoadData::StoredData;
using pm::platform::AppFacts;
using pm::platform::AppPlatform;
using pm::platform::LogLevel;

namespace {

// Stands in for the audio manager: copies its volumes into the record when asked, and notes
// whether the record had already been written at that moment.
struct VolumeContributor : pm::framework::Component {
    // Both pointers must be set before the first save, because Prepare follows them unchecked.
    SaveAndLoadDataFeature* feature = nullptr;
    pm::platform::PreferenceStore* store = nullptr;
    int asked = 0;
    bool storedBeforeAsked = false;
    void Prepare() {
        ++asked;
        // This tells only whether the key exists, so it shows the order of asking and writing just
        // for a first save into an empty store.
        storedBeforeAsked = store->hasKey(feature->playerPrefsKey);
        // 40 and 60 differ from the fixture's 100 and 90, so finding them in the stored text
        // proves the contributor ran before the text was made. The version is left for the feature
        // to fill in.
        feature->data.trackVolumeInPercent = 40.0f;
        feature->data.soundsVolumeInPercent = 60.0f;
    }
};

class SaveAndLoadDataFeatureTest : public ::testing::Test {
  protected:
    SaveAndLoadDataFeatureTest() {
        engine.provide<pm::platform::PreferenceStore>(&store);
        auto& object = engine.createObject("data");
        feature = &object.addComponent<SaveAndLoadDataFeature>();
        contributor = &object.addComponent<VolumeContributor>();
        contributor->feature = feature;
        contributor->store = &store;
        feature->PrepareDataForSaving.add<&VolumeContributor::Prepare>(contributor);
        // The authored version is 0.5 while a default save writes 1.0, so a saved record also
        // shows that the version was put in by the save.
        feature->data = authored;
    }

    // Has to be called before the event under test; a test that skips it runs with no application
    // facts in the engine.
    void onPlatform(AppPlatform platform) {
        facts = std::make_unique<AppFacts>("Pastamill", platform, [] { return false; });
        engine.provide<AppFacts>(facts.get());
    }

    // An empty optional keeps "nothing written" apart from an empty text. The key is fixed here,
    // so a test that changes playerPrefsKey has to read the store itself.
    std::optional<std::string> stored() const {
        if (!store.hasKey("StoredData")) return std::nullopt;
        return store.getString("StoredData");
    }

    const StoredData authored{0.5f, 100.0f, 90.0f};
    // The store and the facts are declared before the engine, so they are destroyed after it and
    // the raw pointers it was given stay valid while it is torn down.
    pm::platform::MemoryPreferenceStore store;
    std::unique_ptr<AppFacts> facts;
    pm::framework::Engine engine;
    SaveAndLoadDataFeature* feature = nullptr;
    VolumeContributor* contributor = nullptr;
};

}  // namespace

// --- Loading -------------------------------------------------------------------------------

namespace {

struct LoadCase {
    std::string name;
    float storedVersion;
    float lastValidDataVersion;
    // Also picks the expected data: the stored record when true, the authored one when false.
    bool accepted;
};

// The fixture supplies the engine and store, the second base supplies GetParam; TEST_P needs both
// in one class.
class StoredDataVersion : public SaveAndLoadDataFeatureTest,
                          public ::testing::WithParamInterface<LoadCase> {};

}  // namespace

TEST_P(StoredDataVersion, IsAcceptedFromTheLastValidVersionOn) {
    const LoadCase& c = GetParam();
    feature->lastValidDataVersion = c.lastValidDataVersion;
    const StoredData record{c.storedVersion, 20.0f, 30.0f};
    store.setString("StoredData", record.ToJson());

    feature->TryLoadData();

    EXPECT_EQ(feature->dataLoaded, c.accepted);
    EXPECT_EQ(feature->data, c.accepted ? record : authored);
}

// The limit itself counts as valid: 2.0 against 2.0 loads, 1.9 against 2.0 does not. The 0.3 case
// has no exact binary form, so it also needs the float to come back from its JSON text unchanged.
INSTANTIATE_TEST_SUITE_P(Versions, StoredDataVersion,
                         ::testing::Values(LoadCase{"Equal", 2.0f, 2.0f, true},
                                           LoadCase{"Newer", 3.5f, 2.0f, true},
                                           LoadCase{"Older", 1.9f, 2.0f, false},
                                           LoadCase{"FractionalEqual", 0.3f, 0.3f, true}),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                             return info.param.name;
                         });

TEST_F(SaveAndLoadDataFeatureTest, OlderRecordIsDroppedWithoutMessage) {
    feature->lastValidDataVersion = 2.0f;
    store.setString("StoredData", StoredData{1.0f, 1.0f, 1.0f}.ToJson());
    pm::platform::ScopedLogCapture capture;
    feature->TryLoadData();
    // An outdated version is an ordinary case and stays silent, unlike unreadable text, which
    // gives a warning.
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(feature->dataLoaded);
}

TEST_F(SaveAndLoadDataFeatureTest, MissingRecordLeavesTheAuthoredData) {
    feature->TryLoadData();
    EXPECT_FALSE(feature->dataLoaded);
    EXPECT_EQ(feature->data, authored);
}

TEST_F(SaveAndLoadDataFeatureTest, LoadingDisabledReadsNothing) {
    feature->loadingEnabled = false;
    // Another test loads version 5 under the default limit, so version 9 would pass too, and only
    // the switch can keep this record out.
    store.setString("StoredData", StoredData{9.0f, 1.0f, 2.0f}.ToJson());
    feature->TryLoadData();
    EXPECT_FALSE(feature->dataLoaded);
    EXPECT_EQ(feature->data, authored);
}

TEST_F(SaveAndLoadDataFeatureTest, ReadsAndWritesUnderTheSetKey) {
    feature->playerPrefsKey = "Volumes";
    store.setString("Volumes", StoredData{5.0f, 1.0f, 2.0f}.ToJson());
    // Records under both keys carry different numbers, so reading or writing the wrong key would
    // show.
    store.setString("StoredData", StoredData{6.0f, 3.0f, 4.0f}.ToJson());
    feature->TryLoadData();
    EXPECT_EQ(feature->data, (StoredData{5.0f, 1.0f, 2.0f}));

    feature->TrySaveData();
    // The version drops from the loaded 5 to 1, because a save writes the feature's own
    // dataVersion and not the one that came with the record.
    EXPECT_EQ(store.getString("Volumes"),
              R"({"dataVersion":1.0,"trackVolumeInPercent":40.0,"soundsVolumeInPercent":60.0})");
    EXPECT_EQ(store.getString("StoredData"), StoredData({6.0f, 3.0f, 4.0f}).ToJson());
}

namespace {

struct CorruptCase {
    std::string name;
    std::string text;
};

class CorruptStoredData : public SaveAndLoadDataFeatureTest,
                          public ::testing::WithParamInterface<CorruptCase> {};

}  // namespace

TEST_P(CorruptStoredData, IsTreatedAsMissingWithAWarning) {
    // With a limit of 0, even a record read as version 0 would be accepted, so the refusal must
    // come from the text and not from its version.
    feature->lastValidDataVersion = 0.0f;
    store.setString("StoredData", GetParam().text);
    pm::platform::ScopedLogCapture capture;

    feature->TryLoadData();

    EXPECT_FALSE(feature->dataLoaded);
    EXPECT_EQ(feature->data, authored);
    // An assertion that stops the test, since the next line reads the first warning.
    ASSERT_EQ(capture.count(LogLevel::warning), 1u);
    EXPECT_NE(capture.texts(LogLevel::warning)[0].find("\"StoredData\""), std::string::npos);
    EXPECT_EQ(capture.count(LogLevel::error), 0u);
}

// The first text does not parse at all; the others are valid JSON of the wrong shape.
INSTANTIATE_TEST_SUITE_P(
    Records, CorruptStoredData,
    ::testing::Values(CorruptCase{"NotJson", "{dataVersion:1"}, CorruptCase{"Null", "null"},
                      CorruptCase{"NotAnObject", "[1.0, 2.0, 3.0]"},
                      CorruptCase{"WrongMemberType", R"({"dataVersion":"2"})"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST_F(SaveAndLoadDataFeatureTest, RecordWrittenAsAnIntegerIsReadAsOne) {
    // Another type under the key reads as an empty string, which is no record.
    store.setInt("StoredData", 3);
    pm::platform::ScopedLogCapture capture;
    feature->TryLoadData();
    EXPECT_FALSE(feature->dataLoaded);
    EXPECT_EQ(capture.count(LogLevel::warning), 1u);
}

TEST_F(SaveAndLoadDataFeatureTest, CorruptRecordIsReplacedByTheNextSave) {
    store.setString("StoredData", "garbage");
    pm::platform::ScopedLogCapture capture;
    feature->TryLoadData();
    feature->TrySaveData();
    // 1 is the feature's version and 40 and 60 are the contributor's, so a failed load does not
    // block later saves.
    EXPECT_EQ(StoredData::FromJson(*stored()), (StoredData{1.0f, 40.0f, 60.0f}));
}

// --- Saving --------------------------------------------------------------------------------

TEST_F(SaveAndLoadDataFeatureTest, SaveAsksContributorsFirstThenWritesTheStoredForm) {
    feature->dataVersion = 3.0f;
    feature->TrySaveData();
    EXPECT_EQ(contributor->asked, 1);
    EXPECT_FALSE(contributor->storedBeforeAsked);
    EXPECT_EQ(stored(),
              R"({"dataVersion":3.0,"trackVolumeInPercent":40.0,"soundsVolumeInPercent":60.0})");
    // The version is set on the feature, and the save puts it into the live record as well as the
    // text.
    EXPECT_EQ(feature->data.dataVersion, 3.0f);
}

TEST_F(SaveAndLoadDataFeatureTest, SaveWithoutContributorsWritesTheCurrentData) {
    // With nobody to ask, the authored 100 and 90 go out as they are and only the version changes,
    // from 0.5 to 1.0.
    feature->PrepareDataForSaving.clear();
    feature->TrySaveData();
    EXPECT_EQ(stored(),
              R"({"dataVersion":1.0,"trackVolumeInPercent":100.0,"soundsVolumeInPercent":90.0})");
}

TEST_F(SaveAndLoadDataFeatureTest, SavingDisabledWritesNothingAndAsksNobody) {
    feature->savingEnabled = false;
    // A pause saves only on a phone, so without this platform the pause below would prove nothing
    // about the switch.
    onPlatform(AppPlatform::android);
    engine.notifyPause(true);
    engine.notifyQuit();
    feature->TrySaveData();
    EXPECT_EQ(stored(), std::nullopt);
    // The switch has to be tested before contributors are asked, not just before the write.
    EXPECT_EQ(contributor->asked, 0);
}

namespace {

struct PauseCase {
    std::string name;
    std::optional<AppPlatform> platform;  // none: no application facts provided
    bool paused;
    bool writes;
};

class PauseSaving : public SaveAndLoadDataFeatureTest,
                    public ::testing::WithParamInterface<PauseCase> {};

}  // namespace

TEST_P(PauseSaving, WritesOnlyWhenAPhoneIsPaused) {
    const PauseCase& c = GetParam();
    if (c.platform) onPlatform(*c.platform);
    engine.notifyPause(c.paused);
    EXPECT_EQ(stored().has_value(), c.writes);
    // Exactly one request per saving pause, and none when nothing is to be written.
    EXPECT_EQ(contributor->asked, c.writes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, PauseSaving,
    ::testing::Values(PauseCase{"AndroidPaused", AppPlatform::android, true, true},
                      PauseCase{"IphonePaused", AppPlatform::iphone, true, true},
                      PauseCase{"AndroidResumed", AppPlatform::android, false, false},
                      PauseCase{"LinuxPaused", AppPlatform::linuxDesktop, true, false},
                      PauseCase{"WindowsPaused", AppPlatform::windowsDesktop, true, false},
                      PauseCase{"MacPaused", AppPlatform::macDesktop, true, false},
                      PauseCase{"WebPaused", AppPlatform::web, true, false},
                      PauseCase{"NoFactsPaused", std::nullopt, true, false}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return info.param.name; });

namespace {

// An empty parameter means that no application facts are provided.
class QuitSaving : public SaveAndLoadDataFeatureTest,
                   public ::testing::WithParamInterface<std::optional<AppPlatform>> {};

}  // namespace

TEST_P(QuitSaving, WritesOnEveryPlatform) {
    if (GetParam()) onPlatform(*GetParam());
    engine.notifyQuit();
    EXPECT_EQ(stored(),
              R"({"dataVersion":1.0,"trackVolumeInPercent":40.0,"soundsVolumeInPercent":60.0})");
}

// Quitting saves even without facts, where a pause does not.
INSTANTIATE_TEST_SUITE_P(Platforms, QuitSaving,
                         ::testing::Values(std::optional<AppPlatform>(AppPlatform::linuxDesktop),
                                           std::optional<AppPlatform>(AppPlatform::android),
                                           std::optional<AppPlatform>(AppPlatform::iphone),
                                           std::optional<AppPlatform>()));

// Uses no fixture, because the fixture's constructor always provides a store.
TEST(SaveAndLoadDataFeatureWithoutStore, LoadsNothingAndSavesNowhere) {
    pm::framework::Engine engine;
    auto& feature = engine.createObject("data").addComponent<SaveAndLoadDataFeature>();
    feature.TryLoadData();
    EXPECT_FALSE(feature.dataLoaded);
    feature.dataVersion = 2.0f;
    feature.TrySaveData();
    // The live record still gets its version although there is nowhere to write it.
    EXPECT_EQ(feature.data.dataVersion, 2.0f);
}
