/*
 * Drives the main screen through its buttons and through the events of the level object, then
 * checks labels, hints, crosses, stored values, haptic pulses and scene loads. The fixture loads
 * the scene and runs a frame before it puts the level into a known state. A test then adjusts that
 * state, raises LevelInitialized, LevelStarted or AllObjectsThrown, or clicks a button, and looks
 * at what changed. Two tables cover the choice of hint and the two on/off switches. The circling
 * hand is measured over a number of frames, because its place depends on elapsed time.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/audio/AudioSource.h"
#include "support/ScreenScene.h"

using namespace pm::testing;
using GAME::Level::LevelFeature;
using Controls = LevelFeature::controlType;
using Knife = LevelFeature::knifeType;
namespace fw = pm::framework;

namespace {

class MainScreenTest : public ScreenSceneFixture {
  protected:
    // The frame runs before the assignments, so these values replace whatever start-up left in the
    // members. Setting them raises no event, so a test that wants the screen to respond must call
    // raiseLevelInitialized itself. Slide with the vertical knife is the pair that selects
    // handSlideHorizontal, which the play-start test counts on.
    void SetUp() override {
        load();
        engine.frame(kFrame);
        scene.level->currentLevel = 1;
        scene.level->sounds = 1;
        scene.level->vibrations = 1;
        scene.level->currentControls = Controls::slide;
        scene.level->currentKnifeType = Knife::vertical;
    }

    // Enters the button's click handling directly with a default event, so a test needs no pointer
    // position over the button.
    void click(const fw::Ref<fw::Button>& b) { b->onPointerClick({}); }
    void raiseLevelInitialized() { scene.level->LevelInitialized.raise(); }
};

TEST_F(MainScreenTest, LabelReadsLevelAndTheNumber) {
    // The number changes after the scene has started, so the label can only be right if it is
    // written when the event is raised.
    scene.level->currentLevel = 12;
    raiseLevelInitialized();
    EXPECT_EQ(scene.refs->levelNumberText->text, "Level 12");
}

// One row of the hint table. The hand is a pointer to member rather than a Ref because the rows
// are built before a scene exists; the test applies it to the refs of the scene it has loaded.
struct HintCase {
    const char* name;
    Controls controls;
    Knife knife;
    bool circleSlide;
    const char* text;  // expected control text
    // Expected hand: a MainScreenRefs panel, or nullptr for none.
    fw::Ref<fw::AnimatedPanel> GAME::MainScreen::MainScreenRefs::*hand;
    bool circleHand;
};

class ControlHintTest : public MainScreenTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(ControlHintTest, ChoosesTextAndHandByControlsAndKnife) {
    const HintCase& c = GetParam();
    auto& level = *scene.level;
    level.currentControls = c.controls;
    level.currentKnifeType = c.knife;
    level.circleSlide = c.circleSlide;
    // The text and the hand are given values that no row expects to be written, so an update that
    // did not happen is visible. The swipe row relies on this the other way round: both must still
    // be there afterwards.
    scene.refs->controlTypeText->text = "BEFORE";
    level.currentHand = scene.refs->tapToThrowHand;  // anything but a hand hint

    raiseLevelInitialized();

    EXPECT_EQ(scene.refs->controlTypeText->text, c.text);
    if (c.hand) {
        EXPECT_EQ(level.currentHand.get(), (scene.refs->*c.hand).get());
    } else {
        // Only the row for the circle knife with circleSlide gets here. Its hint is the circling
        // hand, so the ordinary hand must be cleared, not left at tapToThrowHand.
        EXPECT_FALSE(level.currentHand);
    }
    // The flag on the screen and the active state of the object have to agree, in the rows where
    // the circling hand stays off as well.
    EXPECT_EQ(scene.mainScreen->circleHand, c.circleHand);
    EXPECT_EQ(activeSelf(scene.refs->circleHand.get()), c.circleHand);
}

using Refs = GAME::MainScreen::MainScreenRefs;
// The pairing is crossed: a vertical knife goes with the horizontally sliding hand and a
// horizontal knife with the vertical one, so choosing by matching names would fail. The circle
// knife uses the horizontal hand unless circleSlide is set; then there is no ordinary hand and the
// circling one is switched on.
INSTANTIATE_TEST_SUITE_P(
    Table, ControlHintTest,
    ::testing::Values(HintCase{"HoldAnyKnife", Controls::hold, Knife::diagonale, false,
                               "HOLD TO CUT", &Refs::handHold, false},
                      HintCase{"SlideVertical", Controls::slide, Knife::vertical, false,
                               "SLIDE TO CUT", &Refs::handSlideHorizontal, false},
                      HintCase{"SlideHorizontal", Controls::slide, Knife::horizontal, false,
                               "SLIDE TO CUT", &Refs::handSlideVertical, false},
                      HintCase{"SlideDiagonal", Controls::slide, Knife::diagonale, false,
                               "SLIDE TO CUT", &Refs::handDiagonal, false},
                      HintCase{"SlideCircle", Controls::slide, Knife::circle, false, "SLIDE TO CUT",
                               &Refs::handSlideHorizontal, false},
                      HintCase{"SlideCircleBySliding", Controls::slide, Knife::circle, true,
                               "SLIDE TO CUT", nullptr, true},
                      // Swipe leaves whatever the text and the hand held before.
                      HintCase{"SwipeKeepsBoth", Controls::swipe, Knife::horizontal, false,
                               "BEFORE", &Refs::tapToThrowHand, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Set-up only ever turns a cross on here. A value of 0 shows it, and a value of 1 leaves it as
// laid out, so a cross that must start hidden has to be hidden in the layout.
TEST_F(MainScreenTest, StoredOffSwitchesShowTheirCrossesAtSetUpAndNeverHideThem) {
    scene.level->sounds = 0;
    scene.level->vibrations = 1;
    scene.refs->vibrationCrossImage->sceneObject().setActive(true);  // as laid out
    raiseLevelInitialized();
    EXPECT_TRUE(activeSelf(scene.refs->soundCrossImage.get()));
    EXPECT_TRUE(activeSelf(scene.refs->vibrationCrossImage.get()));
}

// One press of one switch button. An empty optional means "must not be touched", which is a
// different claim from expecting false or 0.
struct SwitchCase {
    const char* name;
    bool vibration;  // false: the sound button
    int before;
    int after;
    std::optional<bool> crossAfter;  // nullopt: left as it was
    std::optional<int> stored;       // nullopt: nothing stored
    std::size_t pulses;              // medium-impact pulses played
};

class SwitchButtonTest : public MainScreenTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchButtonTest, TogglesOnlyZeroAndOne) {
    const SwitchCase& c = GetParam();
    auto& level = *scene.level;
    // A reference to the level's own member, so the value written before the click and the one
    // read after it are the same variable.
    int& value = c.vibration ? level.vibrations : level.sounds;
    const auto& cross = c.vibration ? scene.refs->vibrationCrossImage : scene.refs->soundCrossImage;
    const auto& buttonRef = c.vibration ? scene.refs->vibrationButton : scene.refs->soundButton;
    // The stored key is singular although the member is called vibrations. A changed key would
    // leave values stored earlier unread.
    const char* key = c.vibration ? "Vibration" : "Sounds";
    value = c.before;
    // Start the cross in the state the other direction would leave, so any write shows.
    const bool crossBefore = c.crossAfter ? !*c.crossAfter : true;
    // For SoundOff, crossAfter is true, so the cross starts hidden and has to be switched on. The
    // inert rows start with it shown and expect it to stay so.
    cross->sceneObject().setActive(crossBefore);

    click(buttonRef);

    EXPECT_EQ(value, c.after);
    EXPECT_EQ(activeSelf(cross.get()), c.crossAfter.value_or(crossBefore));
    if (c.stored) {
        // The fallback of -100 matches no stored value in the table, so a missing key cannot pass
        // as 0.
        EXPECT_EQ(store.getInt(key, -100), *c.stored);
    } else {
        EXPECT_FALSE(store.hasKey(key));
    }
    EXPECT_EQ(haptics.count(pm::platform::HapticPattern::mediumImpact), c.pulses);
    // The total is checked beside the medium-impact count, so a pulse of any other pattern also
    // fails the test.
    EXPECT_EQ(haptics.calls().size(), c.pulses);
}

// Only 0 and 1 swap; 2, -1 and 5 are not treated as "on" and leave the value, the cross and the
// store alone. Turning vibration on gives one pulse, while turning it off, or pressing the sound
// button, gives none.
INSTANTIATE_TEST_SUITE_P(
    Table, SwitchButtonTest,
    ::testing::Values(
        SwitchCase{"SoundOff", false, 1, 0, true, 0, 0},
        SwitchCase{"SoundOn", false, 0, 1, false, 1, 0},
        SwitchCase{"SoundTwoIsInert", false, 2, 2, std::nullopt, std::nullopt, 0},
        SwitchCase{"SoundMinusOneIsInert", false, -1, -1, std::nullopt, std::nullopt, 0},
        SwitchCase{"VibrationOff", true, 1, 0, true, 0, 0},
        SwitchCase{"VibrationOnPulsesOnce", true, 0, 1, false, 1, 1},
        SwitchCase{"VibrationFiveIsInert", true, 5, 5, std::nullopt, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainScreenTest, StoredSoundOffThenTwoPressesRoundTrip) {
    store.setInt("Sounds", 0);
    // The scene is already loaded at this point, so the member is set by hand to match the stored
    // value.
    scene.level->sounds = 0;
    raiseLevelInitialized();
    ASSERT_TRUE(activeSelf(scene.refs->soundCrossImage.get()));

    click(scene.refs->soundButton);
    EXPECT_FALSE(activeSelf(scene.refs->soundCrossImage.get()));
    EXPECT_EQ(store.getInt("Sounds"), 1);

    click(scene.refs->soundButton);
    EXPECT_TRUE(activeSelf(scene.refs->soundCrossImage.get()));
    EXPECT_EQ(store.getInt("Sounds"), 0);
}

// The toggle does not remember the earlier volume: 0.4 goes to 0 and then to 1, not back to 0.4.
// The empty store at the end shows that the choice is not saved.
TEST_F(MainScreenTest, MusicToggleSwitchesBetweenSilentAndFullWithoutStoring) {
    auto& music = engine.createObject("Music").addComponent<fw::AudioSource>();
    scene.level->currentMusic = music;
    music.setVolume(0.4f);

    click(scene.refs->musicToggleButton);
    EXPECT_EQ(music.volume(), 0.0f);
    click(scene.refs->musicToggleButton);
    EXPECT_EQ(music.volume(), 1.0f);
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(MainScreenTest, MusicToggleWithoutMusicDoesNothing) {
    scene.level->currentMusic = nullptr;
    click(scene.refs->musicToggleButton);
    EXPECT_TRUE(store.entries().empty());
    // The one load is the fixture's own, so the press has not reloaded the scene either.
    EXPECT_EQ(sceneLoads, 1);
}

TEST_F(MainScreenTest, RestartStoresTheNextLevelAndReloadsTheScene) {
    scene.level->currentLevel = 4;
    store.setInt("CurrentLevel", 4);
    store.setInt("LevelCount", 9);
    // Kept across the reload, to see that restarting asks for no advert.
    fw::SceneObject& recorderObject = engine.createObject("Recorder");
    engine.dontDestroyOnLoad(recorderObject);
    auto& recorder = recorderObject.addComponent<HubRecorder>();
    recorder.listen(*scene.level);
    // This Ref turns false once the old level object is destroyed, which shows below that the
    // scene was really replaced and not merely counted as loaded.
    fw::Ref<LevelFeature> oldLevel(scene.level);

    click(scene.refs->restartButton);
    // The reload is checked after a frame has run, so the test does not depend on it happening
    // inside the click.
    engine.frame(kFrame);

    EXPECT_EQ(store.getInt("CurrentLevel"), 5);
    EXPECT_TRUE(recorder.placements.empty());
    EXPECT_EQ(sceneLoads, 2);
    EXPECT_FALSE(oldLevel);
    // Restarting moves CurrentLevel from 4 to 5 but must leave LevelCount at 9; the two are
    // separate counters.
    EXPECT_EQ(store.getInt("LevelCount"), 9);
}

TEST_F(MainScreenTest, ResetAsksFirstAndOnlyItsConfirmationDeletesEveryKeyButTheBoughtDiamonds) {
    store.setInt("CurrentLevel", 7);
    store.setInt("LevelCount", 30);
    store.setInt("Sounds", 0);
    store.setInt("Vibration", 0);
    store.setInt("LastColorIndex", 2);
    store.setInt("Diamonds", 450);
    store.setString("StoredData", R"({"dataVersion":1})");

    // One stray press only asks.
    click(scene.refs->resetLevelButton);
    engine.frame(kFrame);
    // Seven keys were stored above, and opening the question may neither remove nor add one.
    EXPECT_EQ(store.entries().size(), 7u);
    EXPECT_EQ(sceneLoads, 1);
    ASSERT_TRUE(scene.refs->resetConfirmPanel->shown());

    click(scene.refs->resetConfirmButton);
    engine.frame(kFrame);
    // Counting the entries, rather than looking for deleted keys one by one, also catches a reset
    // or a reload that writes defaults back.
    ASSERT_EQ(store.entries().size(), 1u);
    EXPECT_EQ(store.getInt("Diamonds"), 450);
    EXPECT_FALSE(store.hasKey("CurrentLevel"));
    EXPECT_EQ(sceneLoads, 2);
}

TEST_F(MainScreenTest, KeepingProgressClosesTheQuestionAndDeletesNothing) {
    store.setInt("CurrentLevel", 3);
    click(scene.refs->resetLevelButton);
    click(scene.refs->resetCancelButton);
    // The panel is given a second to close, because the check below wants its object inactive and
    // not just on its way out.
    runFor(1.0f);
    EXPECT_EQ(store.getInt("CurrentLevel"), 3);
    EXPECT_FALSE(scene.refs->resetConfirmPanel->sceneObject().activeSelf());
    EXPECT_EQ(sceneLoads, 1);
}

TEST_F(MainScreenTest, ResetWithoutDiamondsLeavesAnEmptyStore) {
    store.setInt("CurrentLevel", 3);
    click(scene.refs->resetLevelButton);
    click(scene.refs->resetConfirmButton);
    // With no diamonds stored, the reset must not leave a Diamonds key of 0 behind. The store is
    // read straight after the click, so the deletion has to happen within it.
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(MainScreenTest, AdvertButtonAsksForTheReplayPlacement) {
    auto& recorder = engine.createObject("Recorder").addComponent<HubRecorder>();
    recorder.listen(*scene.level);
    click(scene.refs->interVideoButton);
    // Comparing the whole list means that one press asks exactly once.
    EXPECT_EQ(recorder.placements, std::vector<std::string>{"ad_on_replay"});
}

TEST_F(MainScreenTest, PlayStartHidesTheHintAndTheSwitchesThenThrowingShowsTheHintAgain) {
    raiseLevelInitialized();
    auto& level = *scene.level;
    // This follows from the slide controls and vertical knife set in SetUp; without a hand the
    // shown() checks below would have nothing to look at.
    ASSERT_EQ(level.currentHand.get(), scene.refs->handSlideHorizontal.get());

    level.LevelStarted.raise();
    EXPECT_FALSE(level.currentHand->shown());
    EXPECT_FALSE(scene.refs->controlTypeTextPanel->shown());
    EXPECT_FALSE(scene.refs->soundButtonPanel->shown());
    EXPECT_FALSE(scene.refs->vibrationButtonPanel->shown());
    // allowTutorial is false from the start of play until AllObjectsThrown is raised.
    EXPECT_FALSE(level.allowTutorial);

    level.AllObjectsThrown.raise();
    EXPECT_TRUE(level.allowTutorial);
    EXPECT_TRUE(level.currentHand->shown());
    EXPECT_TRUE(scene.refs->controlTypeTextPanel->shown());
    // Only the hint returns. The switches stay hidden once play has begun.
    EXPECT_FALSE(scene.refs->soundButtonPanel->shown());
}

// Swipe controls do not assign a hand, so the null set here survives LevelInitialized. Both later
// events must then skip the hand and still hide and show the text panel.
TEST_F(MainScreenTest, AnAbsentHintIsLeftAloneWhenPlayStartsAndWhenThrowingEnds) {
    auto& level = *scene.level;
    level.currentControls = Controls::swipe;
    level.currentHand = nullptr;
    raiseLevelInitialized();

    level.LevelStarted.raise();
    EXPECT_FALSE(scene.refs->controlTypeTextPanel->shown());
    level.AllObjectsThrown.raise();
    EXPECT_TRUE(level.allowTutorial);
    EXPECT_TRUE(scene.refs->controlTypeTextPanel->shown());
}

class CircleHandTest : public MainScreenTest {
  protected:
    // Starts the circling hand on a screen of that height and returns its distance from
    // the authored place, in screen pixels, after a few frames.
    glm::vec2 offsetPixelsAfterFrames(int height, int frames) {
        // The size must be set before the hand starts, since the radius is taken from the screen
        // height.
        pointer.setScreenSize(1080, height);
        auto& level = *scene.level;
        level.currentControls = Controls::slide;
        level.currentKnifeType = Knife::circle;
        level.circleSlide = true;
        auto* rect = scene.refs->circleHand->getComponent<fw::UiRect>();
        // A frame at the new size lets the layout settle. The centre is then read before
        // LevelInitialized starts the motion; read any later, it would already include part of the
        // circle.
        engine.frame(kFrame);
        const glm::vec2 authored = rect->screenRect().center();
        raiseLevelInitialized();
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
        return rect->screenRect().center() - authored;
    }
};

TEST_F(CircleHandTest, RadiusIsAnEighthOfTheScreenHeightInWholePixels) {
    // 1920 / 8 is exactly 240, while 1923 / 8 is 240.375 and must be cut to 240. The tolerance of
    // 0.05 is tight enough to tell the two apart.
    for (int height : {1920, 1923}) {
        SCOPED_TRACE(height);
        // Loading again gives each height a hand that is still in its authored place, not one
        // already circling.
        load();
        engine.frame(kFrame);
        const glm::vec2 offset = offsetPixelsAfterFrames(height, 3);
        EXPECT_NEAR(glm::length(offset), 240.0f, 0.05f);
    }
}

TEST_F(CircleHandTest, StartsAtTheTopAndTurnsClockwiseWithGameTime) {
    engine.time().timeScale = 2.0f;
    const glm::vec2 offset = offsetPixelsAfterFrames(1920, 2);
    // The first step runs at the start with the last frame's delta, then one step ends each
    // frame: three steps of 0.1 scaled seconds.
    const float angle = 0.3f;
    // The angle is measured from the top, so sine gives x and cosine gives y: about 70.9 pixels to
    // the right and 229.3 up.
    EXPECT_NEAR(offset.x, 240.0f * std::sin(angle), 0.05f);
    EXPECT_NEAR(offset.y, 240.0f * std::cos(angle), 0.05f);
    EXPECT_GT(offset.x, 0.0f);  // right of the top: clockwise
}

TEST_F(CircleHandTest, PlayStartFadesTheCirclingHandOutAndSwitchesItOff) {
    // The returned offset is not needed; the call is made only to get the hand circling.
    offsetPixelsAfterFrames(1920, 1);
    auto& hand = *scene.refs->circleHand;
    ASSERT_TRUE(activeSelf(&hand));
    scene.level->LevelStarted.raise();
    runFor(0.55f);
    // The hand must still be active after 0.55 seconds and be off by 0.65, which places the end of
    // the fade between the two.
    EXPECT_TRUE(activeSelf(&hand));
    runFor(0.1f);
    EXPECT_FALSE(activeSelf(&hand));
    EXPECT_FLOAT_EQ(hand.color.a, 0.0f);
    // Showing the hint later leaves the circling hand off.
    scene.level->AllObjectsThrown.raise();
    EXPECT_FALSE(activeSelf(&hand));
    EXPECT_TRUE(scene.refs->controlTypeTextPanel->shown());
}

}  // namespace
