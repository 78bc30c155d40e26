/*
 * Raises PastaInCargo by hand, one part at a time, and reads the level's count, the bar and the
 * recorded events. A truck's share is 10 and a part of size 5 adds 0.36. A part that lands when
 * the count has reached cargoNum times the share is not counted but declares the truck full:
 * cargoNum goes up, CargoFull is raised and changingCar stops the counting. The tests clear
 * changingCar themselves in place of an arriving truck. The first three full trucks also play a
 * step of the bar with a sound, a shake and a particle.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/PastaPartRefs.h"
#include "support/ScreenScene.h"

using namespace pm::testing;
using GAME::Level::LevelFeature;
using GAME::Level::PastaPartRefs;
using Grid = LevelFeature::pastaNumType;
using Lines = std::vector<std::string>;
namespace fw = pm::framework;

namespace {

class ProgressBarTest : public ScreenSceneFixture {
  protected:
    HubRecorder* recorder = nullptr;
    PastaPartRefs* part = nullptr;

    void SetUp() override {
        settings->progressPastaPartsNum = 10;
        settings->targetCargoNum = 3;
        settings->pastaPartSizeMultiplier = 0.5f;
        load();
        auto& level = *scene.level;
        level.pastasInCargoTargetNum = 10.0f;
        level.cargoNum = 1;
        level.currentPastaNum = Grid::fifteen;
        level.scaleMultiplier = -2.0f;
        level.sliderParticlePrefab = fw::ObjectTemplate("SliderParticle", [](fw::SceneObject&) {});
        level.LevelInitialized.raise();
        // Joins after LevelInitialized has been raised, so the start-up of the level is not among
        // the recorded events.
        recorder = &engine.createObject("Recorder").addComponent<HubRecorder>();
        recorder->listen(level);
        part = &engine.createObject("Part").addComponent<PastaPartRefs>();
        part->size = 5.0f;
        engine.frame(kFrame);
    }

    // The handlers run inside raise(), so the count and the bar can be read at once, without a
    // frame.
    void land() { scene.level->PastaInCargo.raise(part); }
    float count() const { return scene.level->pastasInCargoNum; }
    float barValue() const { return scene.refs->progressBar->value(); }
};

TEST_F(ProgressBarTest, BarHoldsEveryTruckOfTheLevel) {
    EXPECT_FLOAT_EQ(scene.refs->progressBar->maxValue, 30.0f);
}

TEST_F(ProgressBarTest, PartAddsItsShareAndMovesTheBar) {
    land();
    EXPECT_NEAR(count(), 0.36f, 1e-6f);  // (2 + 0.5 * 5) / 12.5
    EXPECT_NEAR(barValue(), 0.36f, 1e-6f);
    EXPECT_FLOAT_EQ(part->size, 5.0f);
}

TEST_F(ProgressBarTest, SmallPartCountsAsSizeThreeAndKeepsIt) {
    // The size is raised to 3 and written back to the part: (2 + 0.5 * 3) / 12.5 = 0.28.
    part->size = 1.5f;
    land();
    EXPECT_FLOAT_EQ(part->size, 3.0f);
    EXPECT_NEAR(count(), (2.0f + 1.5f) / 12.5f, 1e-6f);
}

struct DivisorCase {
    const char* name;
    Grid grid;
    float added;  // by one part of size 5 with the fixture's terms
};

class GridDivisorTest : public ProgressBarTest,
                        public ::testing::WithParamInterface<DivisorCase> {};

TEST_P(GridDivisorTest, GridKindSetsTheDivisor) {
    scene.level->currentPastaNum = GetParam().grid;
    // Starting at 4 keeps even the largest addition, 4.5 / 1.2 = 3.75, below the share of 10, and
    // gives the bar something to show for the kinds that add nothing.
    scene.level->pastasInCargoNum = 4.0f;
    land();
    EXPECT_NEAR(count(), 4.0f + GetParam().added, 1e-5f);
    // The bar follows the count even when nothing was added.
    EXPECT_NEAR(barValue(), count(), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, GridDivisorTest,
                         ::testing::Values(DivisorCase{"Fifteen", Grid::fifteen, 4.5f / 12.5f},
                                           DivisorCase{"Ten", Grid::ten, 4.5f / 5.5f},
                                           DivisorCase{"Five", Grid::five, 4.5f / 1.2f},
                                           DivisorCase{"Two", Grid::two, 0.0f},
                                           DivisorCase{"Three", Grid::three, 0.0f},
                                           DivisorCase{"Four", Grid::four, 0.0f},
                                           DivisorCase{"Six", Grid::six, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressBarTest, FirstPartAfterTheShareDeclaresTheTruckFullWithoutCounting) {
    auto& level = *scene.level;
    // The fullness check looks at the count before the part is added: 9.9 is still short, so this
    // part brings it to 10.26 and only the next one finds the share reached.
    level.pastasInCargoNum = 9.9f;
    land();  // still below the share: counted
    const float reached = count();
    ASSERT_GE(reached, 10.0f);
    EXPECT_TRUE(recorder->cargoNumAtCargoFull.empty());

    land();                                                         // declares the truck full
    EXPECT_EQ(recorder->cargoNumAtCargoFull, std::vector<int>{2});  // raised after the increment
    EXPECT_EQ(level.cargoNum, 2);
    EXPECT_TRUE(level.changingCar);
    EXPECT_FLOAT_EQ(count(), reached);
}

TEST_F(ProgressBarTest, PartsDuringTheTruckChangeAddNothingAndRaiseNoSecondFull) {
    auto& level = *scene.level;
    level.pastasInCargoNum = 10.0f;
    land();
    ASSERT_TRUE(level.changingCar);
    const float bar = barValue();
    for (int i = 0; i < 5; ++i) land();
    EXPECT_FLOAT_EQ(count(), 10.0f);
    EXPECT_FLOAT_EQ(barValue(), bar);
    EXPECT_EQ(recorder->cargoNumAtCargoFull.size(), 1u);

    // The next truck has arrived: loading resumes.
    level.changingCar = false;
    // cargoNum is now 2, so the mark is 20 and a count of 10 is loading again.
    land();
    EXPECT_NEAR(count(), 10.36f, 1e-5f);
}

TEST_F(ProgressBarTest, TrucksFillAtWholeMultiplesOfTheShare) {
    auto& level = *scene.level;
    std::vector<float> countsAtFull;
    // Each share takes 28 parts, and one more part declares each truck full: 87 in all. The limit
    // of 200 ends the loop if trucks stop filling.
    for (int i = 0; i < 200 && recorder->cargoNumAtCargoFull.size() < 3; ++i) {
        const std::size_t before = recorder->cargoNumAtCargoFull.size();
        land();
        if (recorder->cargoNumAtCargoFull.size() > before) {
            countsAtFull.push_back(count());
            level.changingCar = false;  // the next truck arrives at once
        }
    }
    ASSERT_EQ(countsAtFull.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // The count is not set back between trucks: they fill at 10.08, 20.16 and 30.24. The last
        // counted part started below the mark, so the overshoot is less than one part's 0.36; 1e-4
        // allows for rounding.
        EXPECT_GE(countsAtFull[k - 1], 10.0f * static_cast<float>(k));
        EXPECT_LT(countsAtFull[k - 1], 10.0f * static_cast<float>(k) + 0.36f + 1e-4f);
    }
    EXPECT_EQ(recorder->cargoNumAtCargoFull, (std::vector<int>{2, 3, 4}));
}

TEST_F(ProgressBarTest, EngineCueOncePerTruckPastFourFifthsOfItsShare) {
    auto& level = *scene.level;
    level.pastasInCargoNum = 7.6f;
    land();  // 7.96: not yet
    EXPECT_EQ(recorder->events, Lines{});
    land();  // 8.32
    EXPECT_EQ(recorder->events, Lines{"StartEngine"});
    EXPECT_TRUE(level.engineStarted);
    land();
    EXPECT_EQ(recorder->events, Lines{"StartEngine"});
}

TEST_F(ProgressBarTest, EngineCheckRunsDuringTheTruckChangeAgainstTheRaisedTruckNumber) {
    auto& level = *scene.level;
    level.cargoNum = 2;
    level.changingCar = true;
    level.pastasInCargoNum = 18.5f;
    // changingCar holds back the count, yet the part still triggers the engine check.
    land();
    EXPECT_FLOAT_EQ(count(), 18.5f);
    EXPECT_EQ(recorder->events, Lines{"StartEngine"});
}

// Fills one truck from the count at its share and lets the next one arrive.
class BarStepsTest : public ProgressBarTest {
  protected:
    void fillTruck() {
        auto& level = *scene.level;
        // Puts the count exactly on the mark, cargoNum times the share, so a single part declares
        // the truck full. engineStarted is set first because the count is past the engine mark
        // too, and a StartEngine would mix with the events the tests compare.
        level.pastasInCargoNum = level.pastasInCargoTargetNum * static_cast<float>(level.cargoNum);
        level.engineStarted = true;
        land();
        level.changingCar = false;
    }
    bool active(const fw::Ref<fw::Image>& image) const { return activeSelf(image.get()); }
    int particles() const {
        int n = 0;
        for (const auto& root : engine.roots())
            if (root->name() == "SliderParticle" && !root->destroyRequested()) ++n;
        return n;
    }
};

TEST_F(BarStepsTest, EachOfTheFirstThreeFullTrucksPlaysItsStep) {
    auto& refs = *scene.refs;
    // The two greys differ, so outline1 cannot match both: if the steps left the colours alone, at
    // least one comparison below would fail.
    refs.d1->color = {0.2f, 0.2f, 0.2f, 1.0f};
    refs.d2->color = {0.3f, 0.3f, 0.3f, 1.0f};

    fillTruck();
    EXPECT_FALSE(active(refs.d1));
    EXPECT_TRUE(active(refs.outline1));
    EXPECT_EQ(recorder->events, (Lines{"CargoFull", "ProgressBarSound1"}));

    fillTruck();
    EXPECT_TRUE(active(refs.d1));
    EXPECT_EQ(refs.d1->color, refs.outline1->color);
    EXPECT_FALSE(active(refs.d2));
    EXPECT_FALSE(active(refs.outline1));
    EXPECT_TRUE(active(refs.outline2));

    fillTruck();
    EXPECT_TRUE(active(refs.d2));
    EXPECT_EQ(refs.d2->color, refs.outline1->color);
    EXPECT_FALSE(active(refs.outline2));
    EXPECT_TRUE(active(refs.outline3));

    EXPECT_EQ(recorder->events, (Lines{"CargoFull", "ProgressBarSound1", "CargoFull",
                                       "ProgressBarSound2", "CargoFull", "ProgressBarSound3"}));
    // No frame has run between the steps, so no particle has reached the end of its time.
    EXPECT_EQ(particles(), 3);
}

TEST_F(BarStepsTest, StepShakesTheBarAndItsParticleGoesAfterFourSeconds) {
    fillTruck();
    ASSERT_EQ(particles(), 1);
    engine.time().timeScale = 2.0f;
    runFor(1.9f);  // 3.8 scaled seconds
    EXPECT_EQ(particles(), 1);
    runFor(0.15f);
    EXPECT_EQ(particles(), 0);

    // The first shake is long over, so the one tween stopped here belongs to this step.
    fillTruck();
    EXPECT_EQ(tweenSystem.kill(scene.refs->progressBar->transform()), 1);
}

// A world of its own whose tweens draw the same random numbers as a fresh scene's.
struct StandInWorld {
    // Declared before tweens, which is constructed with it.
    fw::Engine engine;
    fw::Tweens tweens{engine};
    StandInWorld() {
        engine.provide<fw::Tweens>(&tweens);
        engine.addSystem(tweens);
    }
};

TEST_F(BarStepsTest, StepShakeHasItsLengthStrengthVibratoRandomnessAndFadeOut) {
    fw::Transform& bar = scene.refs->progressBar->transform();
    const glm::vec3 start = bar.localScale();
    StandInWorld world;
    fw::Transform& standIn = world.engine.createObject("Bar").transform();
    standIn.setLocalScale(start);

    fillTruck();
    // Started in the same frame as the bar's shake and stepped with it below, so a different
    // length or strength would pull the two scales apart.
    world.tweens.shakeScale(standIn, 1.0f, 0.5f, 6, 90.0f, true);
    // Without this the comparison would also pass if neither of the two moved.
    float largest = 0.0f;
    for (int i = 0; i < 24; ++i) {  // 1.2 s
        engine.frame(kFrame);
        world.engine.frame(kFrame);
        SCOPED_TRACE(testing::Message() << "frame " << i);
        EXPECT_NEAR(glm::length(bar.localScale() - standIn.localScale()), 0.0f, 1e-5f);
        largest = std::max(largest, glm::length(bar.localScale() - start));
    }
    EXPECT_GT(largest, 0.1f) << "the bar shook";
    EXPECT_NEAR(glm::length(bar.localScale() - start), 0.0f, 1e-5f) << "and came back";
}

TEST_F(BarStepsTest, StepEffectIsClonedWhereItsTemplateStands) {
    scene.level->sliderParticlePrefab =
        fw::ObjectTemplate("SliderParticle", [](fw::SceneObject& o) {
            // A place away from the origin, so a clone that lost its template's position would
            // show.
            o.transform().setLocalPosition({3.0f, -4.0f, 5.0f});
        });
    fillTruck();
    ASSERT_EQ(particles(), 1);
    for (const auto& root : engine.roots()) {
        if (root->name() != "SliderParticle") continue;
        const glm::vec3 at = root->transform().position();
        EXPECT_NEAR(glm::length(at - glm::vec3(3.0f, -4.0f, 5.0f)), 0.0f, 1e-5f);
    }
}

TEST_F(BarStepsTest, LaterFullTrucksAnimateNothing) {
    // These take cargoNum from 1 to 4. Their tweens and events are cleared and their particles
    // counted first, so the checks see the fourth truck alone.
    for (int i = 0; i < 3; ++i) fillTruck();
    tweenSystem.killAll();
    recorder->events.clear();
    const int before = particles();

    fillTruck();  // the fourth full truck: step 5
    EXPECT_EQ(recorder->events, Lines{"CargoFull"});
    EXPECT_EQ(particles(), before);
    EXPECT_EQ(tweenSystem.kill(scene.refs->progressBar->transform()), 0);
    EXPECT_TRUE(active(scene.refs->outline3));
}

}  // namespace
