/*
 * Checks how a level scene initialises itself from the preference store, and what it writes back.
 * A test fills the store and the fixture's setup, loads the scene, runs its first frame, then
 * compares the level's fields with the store and with an independent replay of the random draws.
 * The initialisation runs in that first frame, not in load(), so entries must be stored before
 * loading, while listeners and deliberately wrong field values go in between load() and frame().
 * Further tests cover the pool of pasta parts, the level timer, unreadable stored values and the
 * step to the next level.
 */
#include "level/LevelFeature.h"

#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/ColorFunctions.h"
#include "platform/core/ScopedLogCapture.h"
#include "support/LevelDraws.h"
#include "support/LevelScene.h"

namespace {

using pm::testing::EventLog;
using pm::testing::LevelSceneFixture;
using LevelFeature = GAME::Level::LevelFeature;

// What a replay predicts for a level, worked out without loading a scene.
struct ExpectedLevel {
    int colorIndex;
    int knifeType;
    int nextDraw;  // the first draw after the initialisation's own
};

// Repeats the level's draws outside the engine. The theme and shape counts must match the scene
// under test, because they are inputs to the draws. The result is held by value and not const,
// since taking nextDraw moves its generator on. The range 0 to 1000 must stay the same as in the
// test that compares nextDraw with the engine's own generator.
ExpectedLevel replay(int levelNumber, int lastColorIndex, int themes, int pastaShapes) {
    auto d = pm::testing::replayLevelDraws(levelNumber, lastColorIndex, themes, pastaShapes);
    return {d.colorIndex, d.knifeType, d.after.rangeInt(0, 1000)};
}

class LevelFeatureTest : public LevelSceneFixture {};

TEST_F(LevelFeatureTest, FirstRunWritesEveryDefaultAndTheChosenTheme) {
    loadAndInitialise();
    const LevelFeature& level = *scene.level;
    // The fallback -99 equals none of the expected defaults, so an entry that was not written
    // fails here instead of passing by chance.
    EXPECT_EQ(store.getInt("CurrentLevel", -99), 1);
    EXPECT_EQ(store.getInt("LevelCount", -99), 0);
    EXPECT_EQ(store.getInt("Sounds", -99), 1);
    EXPECT_EQ(store.getInt("Vibration", -99), 1);
    ASSERT_TRUE(store.hasKey("LastColorIndex"));
    EXPECT_EQ(store.getInt("LastColorIndex"), level.colorIndex);
    EXPECT_EQ(level.currentLevel, 1);
    EXPECT_EQ(level.levelCount, 0);
    EXPECT_EQ(level.sounds, 1);
    EXPECT_EQ(level.vibrations, 1);
    EXPECT_EQ(level.lastColorIndex, level.colorIndex);
    // A store without a last theme plays as if the last theme were -1.
    EXPECT_EQ(level.colorIndex, replay(1, -1, 3, 3).colorIndex);
}

TEST_F(LevelFeatureTest, StoredEntriesAreUsedAsTheyAreAndNotRewritten) {
    store.setInt("CurrentLevel", 7);
    store.setInt("LevelCount", 4);
    store.setInt("Sounds", 0);
    store.setInt("Vibration", 2);  // outside 0/1: kept, not corrected
    store.setInt("LastColorIndex", 1);
    loadAndInitialise();
    const LevelFeature& level = *scene.level;
    EXPECT_EQ(level.currentLevel, 7);
    EXPECT_EQ(level.levelCount, 4);
    EXPECT_EQ(level.sounds, 0);
    EXPECT_EQ(level.vibrations, 2);
    EXPECT_EQ(store.getInt("CurrentLevel"), 7);
    EXPECT_EQ(store.getInt("LevelCount"), 4);
    EXPECT_EQ(store.getInt("Sounds"), 0);
    EXPECT_EQ(store.getInt("Vibration"), 2);
    // The last theme is the exception to the rule in the test's name: 1 was stored, so this level
    // has to choose another.
    EXPECT_NE(level.colorIndex, 1);
}

// Hears each commit the level asks of the store: a single change, or several together.
class CommitRecorder final : public pm::platform::PreferenceStore {
  public:
    // Reads go straight through and leave no trace in commits.
    std::optional<pm::platform::PreferenceValue> find(std::string_view key) const override {
        return inner.find(key);
    }
    // A single write counts as a commit of one key, so defaults written one by one would show up
    // as several entries in commits.
    void write(std::string_view key, const pm::platform::PreferenceValue& value) override {
        commits.push_back({std::string(key)});
        inner.write(key, value);
    }
    // Erasures are passed on without being recorded; the commit count covers writes alone.
    void erase(std::string_view key) override { inner.erase(key); }
    void eraseAll() override { inner.eraseAll(); }
    // However many changes come in, they make one entry in commits. The keys keep their order and
    // their duplicates, which lets the first-run case expect LastColorIndex twice.
    void writeAll(std::span<const pm::platform::PreferenceChange> changes) override {
        std::vector<std::string> keys;
        for (const auto& change : changes) keys.push_back(change.key);
        commits.push_back(keys);
        inner.writeAll(changes);
    }
    std::vector<std::pair<std::string, pm::platform::PreferenceValue>> all() const override {
        return inner.all();
    }

    // Public so that a test can store entries and read results without adding to commits.
    pm::platform::MemoryPreferenceStore inner;
    // One element per commit, holding that commit's keys in the order they were given.
    std::vector<std::vector<std::string>> commits;
};

// One starting state of the store and the commit it must lead to.
struct CommitCase {
    const char* name;
    std::vector<std::pair<std::string, int>> stored;
    std::vector<std::string> written;  // the keys of the one commit, in order
};

// GoogleTest finds this overload through the argument's type and prints the case's name when a
// test fails.
void PrintTo(const CommitCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelCommitTest : public LevelFeatureTest,
                        public ::testing::WithParamInterface<CommitCase> {};

// Each commit of a store on disk waits for the disk, and a set written together cannot be
// left half written: the level's defaults and its theme go in one.
TEST_P(LevelCommitTest, TheLevelsEntriesReachTheStoreInOneCommit) {
    const CommitCase& c = GetParam();
    CommitRecorder recorder;
    // Stored through inner, so the preparation itself is not counted as a commit.
    for (const auto& [key, value] : c.stored) recorder.inner.setInt(key, value);
    // The recorder has to be provided before loading, because the level reads and writes its
    // entries during the initialisation.
    engine.provide<pm::platform::PreferenceStore>(&recorder);
    loadAndInitialise();
    // An assertion that stops the test, since the next line indexes the first commit.
    ASSERT_EQ(recorder.commits.size(), 1u);
    EXPECT_EQ(recorder.commits[0], c.written);
    EXPECT_EQ(recorder.inner.findInt("LastColorIndex"), scene.level->colorIndex);
    // In the LevelBelowOne case this shows that the corrected number was stored: the level does
    // not keep -3, and the store must agree with it.
    EXPECT_EQ(recorder.inner.findInt("CurrentLevel"), scene.level->currentLevel);
    EXPECT_EQ(recorder.inner.findInt("Sounds"), scene.level->sounds);
    EXPECT_EQ(recorder.inner.findInt("Vibration"), scene.level->vibrations);
    EXPECT_EQ(recorder.inner.findInt("LevelCount"), scene.level->levelCount);
}

// With an empty store LastColorIndex comes first as a default and again at the end as the chosen
// theme, so the later change has to win. With everything stored, just the new theme is written. A
// level of -3 is corrected in the same commit as the theme, and the valid switches and count stay
// out of it.
INSTANTIATE_TEST_SUITE_P(
    Stores, LevelCommitTest,
    ::testing::Values(CommitCase{"FirstRun",
                                 {},
                                 {"LastColorIndex", "Sounds", "Vibration", "CurrentLevel",
                                  "LevelCount", "LastColorIndex"}},
                      CommitCase{"LaterLevel",
                                 {{"LastColorIndex", 1},
                                  {"Sounds", 0},
                                  {"Vibration", 1},
                                  {"CurrentLevel", 4},
                                  {"LevelCount", 3}},
                                 {"LastColorIndex"}},
                      CommitCase{"LevelBelowOne",
                                 {{"LastColorIndex", 2},
                                  {"Sounds", 1},
                                  {"Vibration", 1},
                                  {"CurrentLevel", -3},
                                  {"LevelCount", 3}},
                                 {"CurrentLevel", "LastColorIndex"}}),
    [](const ::testing::TestParamInfo<CommitCase>& info) { return std::string(info.param.name); });

// The two stored values that decide a level; a lastColorIndex of -1 stands for no earlier theme.
struct StoredProgress {
    int currentLevel;
    int lastColorIndex;
};

class LevelFromItsNumberTest : public LevelSceneFixture,
                               public ::testing::WithParamInterface<StoredProgress> {};

// The theme, the shape and the knife follow from the stored level and last theme alone, by
// exactly the documented draws: a level number is always the same level. Last themes
// outside the list are built all the same.
TEST_P(LevelFromItsNumberTest, SameStoredProgressGivesTheSameLevel) {
    const StoredProgress stored = GetParam();
    // Computed once, before the loop, so both runs are held to the same prediction and not merely
    // to each other.
    const ExpectedLevel expected = replay(stored.currentLevel, stored.lastColorIndex, 3, 3);
    EventLog initialised;
    for (int run = 0; run < 2; ++run) {
        // The first run leaves its defaults behind. Clearing them makes the second run start from
        // the same two entries.
        store.deleteAll();
        store.setInt("CurrentLevel", stored.currentLevel);
        store.setInt("LastColorIndex", stored.lastColorIndex);
        load();
        // The listener has to be attached after load(), which creates the level, and before
        // frame(), which raises the event.
        listen(scene.level->LevelInitialized, initialised);
        frame();
        const LevelFeature& level = *scene.level;
        EXPECT_EQ(level.currentLevel, stored.currentLevel);
        EXPECT_EQ(level.colorIndex, expected.colorIndex) << "run " << run;
        EXPECT_EQ(level.pastaIndex, 0) << "run " << run;
        EXPECT_EQ(static_cast<int>(level.currentKnifeType), expected.knifeType) << "run " << run;
        EXPECT_EQ(store.getInt("LastColorIndex"), expected.colorIndex);
        EXPECT_EQ(store.getInt("CurrentLevel"), stored.currentLevel);
        // Nothing else drew from the generator before the tray.
        EXPECT_EQ(engine.random().rangeInt(0, 1000), expected.nextDraw) << "run " << run;
    }
    // The log outlives both scenes, so 2 is the total of the two runs.
    EXPECT_EQ(initialised.count(), 2);
}

// With three themes the valid indices are 0 to 2; 9 and -40 lie outside on either side, and -1 is
// the fresh store.
INSTANTIATE_TEST_SUITE_P(Progress, LevelFromItsNumberTest,
                         ::testing::Values(StoredProgress{1, -1}, StoredProgress{1, 0},
                                           StoredProgress{2, 2}, StoredProgress{7, 1},
                                           StoredProgress{123, 0}, StoredProgress{5, 9},
                                           StoredProgress{5, -40}));

TEST_F(LevelFeatureTest, ConsecutiveLevelsNeverShareATheme) {
    loadAndInitialise();
    std::set<int> seen;
    for (int n = 1; n <= 12; ++n) {
        // Taken before NextLevel, because afterwards scene.level shows the reloaded level.
        const int previous = scene.level->colorIndex;
        seen.insert(previous);
        EXPECT_EQ(scene.level->currentLevel, n);
        // NextLevel is called from within a frame, and the scene is reloaded by the time the frame
        // is over. The lambda reads scene.level when it runs, so it reaches the current level on
        // every pass.
        inFrame([this] { scene.level->NextLevel(); });
        frame();  // the reloaded scene's first frame
        ASSERT_EQ(scene.level->currentLevel, n + 1);
        EXPECT_NE(scene.level->colorIndex, previous) << "level " << n + 1;
        EXPECT_EQ(store.getInt("LastColorIndex"), scene.level->colorIndex);
    }
    EXPECT_GT(seen.size(), 1u);
}

// With one theme the rule against repeating cannot be met. A choice that kept drawing until the
// theme differed would not end here, so the initialisation has to accept index 0 again and still
// announce the level.
TEST_F(LevelFeatureTest, ASingleThemeIsAcceptedEvenWhenTheLastLevelUsedIt) {
    setup.backColors.resize(1);
    store.setInt("LastColorIndex", 0);
    EventLog initialised;
    load();
    listen(scene.level->LevelInitialized, initialised);
    frame();
    EXPECT_EQ(scene.level->colorIndex, 0);
    EXPECT_EQ(initialised.count(), 1);
    EXPECT_EQ(scene.level->backgroundImage->color, setup.backColors[0]);
}

TEST_F(LevelFeatureTest, InitialisationSetsTheLevelUp) {
    load();
    // The fields are spoiled after load() and before the first frame. Without that, a flag that
    // merely started out false would pass as reset.
    LevelFeature& level = *scene.level;
    // Values the initialisation must reset.
    level.endCircle->mouseOverCircle = true;
    level.changingCar = true;
    level.engineStarted = true;
    level.levelEnded = true;
    level.allowTutorial = true;
    level.pastaParticle = true;
    level.triangleLevel = true;
    level.circleSlide = true;
    level.pastasInCargoNum = 3.0f;
    frame();

    EXPECT_FALSE(level.endCircle->mouseOverCircle);
    EXPECT_FALSE(level.changingCar);
    EXPECT_FALSE(level.engineStarted);
    EXPECT_FALSE(level.levelEnded);
    EXPECT_FALSE(level.allowTutorial);
    EXPECT_FALSE(level.pastaParticle);
    EXPECT_FALSE(level.triangleLevel);
    EXPECT_FALSE(level.circleSlide);
    EXPECT_EQ(level.cargoNum, 1);
    EXPECT_EQ(level.pastasInCargoNum, 0.0f);
    EXPECT_EQ(level.pastasInCargoTargetNum, 120.0f);
    EXPECT_EQ(engine.time().timeScale, 2.0f);
    EXPECT_EQ(level.currentControls, LevelFeature::controlType::slide);
    EXPECT_EQ(level.currentPastaNum, LevelFeature::pastaNumType::fifteen);
    EXPECT_FLOAT_EQ(scene.knives->slicingSpeedMultiplier, 0.2f);
    // These stop the test before currentHandle is dereferenced below.
    ASSERT_TRUE(level.currentWall);
    ASSERT_TRUE(level.currentGround);
    ASSERT_TRUE(level.currentHandle);
    EXPECT_EQ(level.currentHandle->name(), "Handle");
    EXPECT_EQ(level.backgroundImage->color,
              setup.backColors[static_cast<std::size_t>(level.colorIndex)]);
}

TEST_F(LevelFeatureTest, TheMixerTakesTheThemeColourAndItsDarkerShade) {
    store.setInt("CurrentLevel", 4);
    loadAndInitialise();
    const LevelFeature& level = *scene.level;
    const glm::vec4 foundation = setup.foundationColors[static_cast<std::size_t>(level.colorIndex)];
    for (const auto& renderer : level.currentWall->mixerRenderersColor1)
        EXPECT_EQ(renderer->materials.at(0).color, foundation);
    // The shade lowers the brightness by a fixed 0.15 instead of scaling it: a brightness of 0.80
    // would become 0.65.
    const glm::vec4 expected =
        GAME::Common::withBrightness(foundation, GAME::Common::brightness(foundation) - 0.15f);
    const glm::vec4 darker = level.currentWall->mixerRenderersColor2.at(0)->materials.at(0).color;
    EXPECT_EQ(darker, expected);
    // Measures the result again, independently of withBrightness; the tolerance covers float
    // rounding in the conversion.
    EXPECT_NEAR(GAME::Common::brightness(darker), GAME::Common::brightness(foundation) - 0.15f,
                1e-6f);
    // Darkening must leave the transparency alone.
    EXPECT_EQ(darker.a, foundation.a);
}

// Checks the pool at the moment the level is announced.
struct PoolAtAnnouncement {
    // Must be set before the event is raised, as on() dereferences it.
    LevelFeature* level = nullptr;
    std::size_t parts = 0;
    // Starts as true, and parts as 0, so both checks fail if the handler does not run.
    bool trayYet = true;
    void on() {
        parts = level->allPastaParts.size();
        trayYet = static_cast<bool>(level->currentTray);
    }
};

TEST_F(LevelFeatureTest, ThePoolHoldsInactivePartsUnderThePastaParentWhereTheTemplateStood) {
    load();
    // Names the level alone; the other two fields keep their failing start values.
    PoolAtAnnouncement atAnnouncement{scene.level};
    scene.level->LevelInitialized.add<&PoolAtAnnouncement::on>(&atAnnouncement);
    frame();

    const auto& pool = scene.level->allPastaParts;
    EXPECT_EQ(atAnnouncement.parts, static_cast<std::size_t>(LevelFeature::kPastaPartPoolSize));
    EXPECT_FALSE(atAnnouncement.trayYet);
    // The literal pins the size itself, whereas the comparison above would follow a changed
    // constant.
    ASSERT_EQ(pool.size(), 675u);
    // Collects addresses, since 675 entries could also be one object listed many times.
    std::set<const void*> distinct;
    for (const auto& part : pool) {
        ASSERT_TRUE(part);
        const pm::framework::SceneObject& o = part->sceneObject();
        EXPECT_FALSE(o.activeSelf());
        EXPECT_EQ(o.parent(), scene.pastaParent);
        EXPECT_EQ(o.name(), "PastaPart0");
        // A world position, so the parts must keep the template's place even though they hang
        // under another parent.
        const glm::vec3 world = o.transform().position();
        EXPECT_NEAR(glm::length(world - kPartTemplatePosition), 0.0f, 1e-4f);
        distinct.insert(&o);
    }
    EXPECT_EQ(distinct.size(), 675u);
}

TEST_F(LevelFeatureTest, TheLevelTimerCountsRealSecondsFromTheFirstGrab) {
    loadAndInitialise();
    // Ten frames without a grab show that waiting does not count.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(scene.level->timeSinceLevelStarted, 0.0f);
    scene.level->LevelStarted.raise();
    for (int i = 0; i < 25; ++i) frame();
    // Real seconds, although the level runs at twice the speed.
    EXPECT_NEAR(scene.level->timeSinceLevelStarted, 25 * kFrame, 1e-4f);
}

// A stored level of another kind is used when it is exactly a whole number; one that cannot be
// read counts as missing (level 1, written back); a level below 1 plays level 1.
struct StoredLevelCase {
    const char* name;
    // A variant, so the same key can hold an integer, a float or text.
    pm::platform::PreferenceValue stored;
    int played;
    // Whether exactly one warning naming the key is expected; otherwise there must be none.
    bool warned;
};

void PrintTo(const StoredLevelCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredLevelTest : public LevelFeatureTest,
                        public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevelTest, PlaysTheLevelTheStoredValueMeans) {
    const StoredLevelCase& c = GetParam();
    // write() stores the value in its own kind; setInt would turn the text and float cases into
    // integers.
    store.write("CurrentLevel", c.stored);
    // Must exist before the level loads, since the warnings come during the initialisation.
    pm::platform::ScopedLogCapture capture;
    loadAndInitialise();
    EXPECT_EQ(scene.level->currentLevel, c.played);
    EXPECT_EQ(store.findInt("CurrentLevel"), c.played);
    const auto warnings = capture.texts(pm::platform::LogLevel::warning);
    EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u);
    if (c.warned && !warnings.empty()) {
        EXPECT_NE(warnings[0].find("'CurrentLevel'"), std::string::npos) << warnings[0];
    }
    // The draws follow the number played, not the one stored: a stored -7 gives the theme of level
    // 1.
    EXPECT_EQ(scene.level->colorIndex, replay(c.played, -1, 3, 3).colorIndex);
}

// Text "5" and 5.0f are whole numbers and pass silently. "five" and 2.5f cannot be read as one,
// while 0, -7 and the smallest int can be read but lie below 1; these five play level 1 with a
// warning.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoredLevelTest,
    ::testing::Values(StoredLevelCase{"Int", 9, 9, false},
                      StoredLevelCase{"WholeText", std::string("5"), 5, false},
                      StoredLevelCase{"WholeFloat", 5.0f, 5, false},
                      StoredLevelCase{"Words", std::string("five"), 1, true},
                      StoredLevelCase{"FractionalFloat", 2.5f, 1, true},
                      StoredLevelCase{"Zero", 0, 1, true}, StoredLevelCase{"Negative", -7, 1, true},
                      StoredLevelCase{"Smallest", std::numeric_limits<int>::min(), 1, true}),
    [](const ::testing::TestParamInfo<StoredLevelCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(LevelFeatureTest, UnreadableSwitchesAndCountsTakeTheirDefaults) {
    store.setString("Sounds", "loud");
    store.setFloat("Vibration", 0.5f);
    store.setString("LevelCount", "many");
    store.setString("LastColorIndex", "blue");
    pm::platform::ScopedLogCapture capture;
    loadAndInitialise();
    const LevelFeature& level = *scene.level;
    EXPECT_EQ(level.sounds, 1);
    EXPECT_EQ(level.vibrations, 1);
    EXPECT_EQ(level.levelCount, 0);
    EXPECT_EQ(store.findInt("Sounds"), 1);
    EXPECT_EQ(store.findInt("Vibration"), 1);
    EXPECT_EQ(store.findInt("LevelCount"), 0);
    // An unreadable last theme counts as -1, the same as a missing one.
    EXPECT_EQ(level.colorIndex, replay(1, -1, 3, 3).colorIndex);
    // One warning for each of the four bad entries. The missing CurrentLevel adds none, so absence
    // is not reported as a fault.
    EXPECT_EQ(capture.count(pm::platform::LogLevel::warning), 4u);
}

TEST_F(LevelFeatureTest, NextLevelStoresTheNumberAfterThisOneAndReloads) {
    store.setInt("CurrentLevel", 7);
    loadAndInitialise();
    // Loading the scene has already counted, so the test compares against this snapshot.
    const int loads = sceneLoads;
    inFrame([this] { scene.level->NextLevel(); });
    EXPECT_EQ(store.getInt("CurrentLevel"), 8);
    EXPECT_EQ(sceneLoads, loads + 1);
    // The number is stored at once, but the reloaded level takes it over in its own first frame.
    frame();
    EXPECT_EQ(scene.level->currentLevel, 8);
}

// Adding 1 to the largest int overflows, which is undefined for signed integers in C++, so the
// number has to stay where it is.
TEST_F(LevelFeatureTest, NextLevelAtTheLargestNumberStaysThereRatherThanWrapping) {
    store.setInt("CurrentLevel", std::numeric_limits<int>::max());
    loadAndInitialise();
    inFrame([this] { scene.level->NextLevel(); });
    EXPECT_EQ(store.getInt("CurrentLevel"), std::numeric_limits<int>::max());
}

}  // namespace
