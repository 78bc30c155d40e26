/*
 * Raises PastaSliced on a small scene and checks what becomes of the sheet and of the part that
 * takes over the cut stretch. The parts form a ring: a cut uses the front one and moves it to the
 * back, so a test takes head() before cutting if it wants to look at the part afterwards. How far
 * the sheet's z lies below the spawn z decides the length of the part. Random draws are checked by
 * comparing the engine's next number with that of a second generator started from the same seed.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "support/PastaCargoScene.h"

using namespace pm::testing;
using GAME::Level::PastaPartRefs;
using GAME::Level::PastaRefs;
using GAME::Level::Tags;

namespace {

// A sheet at kZ0 - 5 has come out by 5, so the tests write their positions as a distance from this
// value.
constexpr float kZ0 = 10.0f;  // the settings' spawn z

// Leaves a built level with a ring of four parts and one frame already run, so a cut can be raised
// at once.
class SliceTest : public PastaCargoSceneFixture {
  protected:
    void SetUp() override {
        build();
        level->scaleMultiplier = -2.0f;  // as the fifteen grid leaves it
        fillPartRing(4);
        frames(1);
    }
    // Gives the part itself and not its place in the ring, so a reference taken before a cut still
    // means the same part after it has moved to the back.
    PastaPartRefs& head() { return *level->allPastaParts.front().get(); }
    PastaPartRefs& tail() { return *level->allPastaParts.back().get(); }
    // The tests look at the result right after this call, so the cut has to be complete when raise
    // returns, with no frame in between.
    void cut(PastaRefs& sheet) { level->PastaSliced.raise(&sheet); }
};

// Compares each component within a tolerance, as the positions and velocities come from float
// arithmetic; a failure then tells which axis is off.
void expectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(SliceTest, CutTurnsTheStretchOutsideTheMachineIntoAPart) {
    // The x and y differ from each other and from zero, so the checks would notice a part that did
    // not take over the sheet's place or mixed up the axes.
    PastaRefs& sheet = addSheet({3, 4, kZ0 - 5});
    PastaPartRefs& part = head();
    cut(sheet);

    // The sheet goes back into the machine and rests; the part goes to the back of the ring.
    expectVec(sheet.transform().position(), {3, 4, kZ0});
    EXPECT_FALSE(sheet.sliceAble);
    // The same object that was at the front must now be at the back, otherwise the next cut would
    // take it again.
    EXPECT_EQ(&tail(), &part);

    // Came out 5, less delta 1: length 4.
    EXPECT_TRUE(part.sceneObject().activeSelf());
    EXPECT_EQ(part.sceneObject().tag(), Tags::PastaPart);
    EXPECT_EQ(part.sceneObject().layer(), 2);
    expectVec(part.transform().position(), {3, 4, -5});
    expectVec(part.transform().localScale(), {1.2f, 1.2f, 1.0f});
    // The length goes into the cylinder's y scale, while x and z stay 1.
    expectVec(part.cylinder->transform().localScale(), {1, 4, 1});
    EXPECT_FLOAT_EQ(part.size, 4.0f);
    EXPECT_FALSE(part.landed);
    EXPECT_TRUE(part.coll->enabled());
    EXPECT_FLOAT_EQ(part.coll->height(), 4.8f);
    EXPECT_FLOAT_EQ(part.coll->radius(), kPartTemplateRadius * 0.8f);
    expectVec(part.coll->center(), {0, 0, 1});
    EXPECT_FALSE(part.body->isKinematic());
    EXPECT_TRUE(part.body->detectCollisions());
    for (const auto& renderer : part.renderers)
        EXPECT_EQ(renderer->material().color, sheet.currentColor);
}

TEST_F(SliceTest, SheetCutBeforeItPassesTheDeltaStillGivesAPart) {
    // The sheet stands 1 above the spawn z, so it has come out by -1; less the delta of 1 that
    // makes -2.
    PastaRefs& sheet = addSheet({0, 0, kZ0 + 1});  // just spawned
    PastaPartRefs& part = head();
    cut(sheet);
    EXPECT_TRUE(part.sceneObject().activeSelf());
    // The negative length is kept as it is and not raised to zero, and the cylinder's scale below
    // carries the same -2.
    EXPECT_FLOAT_EQ(part.size, -2.0f);
    expectVec(part.cylinder->transform().localScale(), {1, -2, 1});
}

TEST_F(SliceTest, ShapeFiveColoursTheCutFaceAndWidensTheCollider) {
    // Set before the cut, because the shape decides both the colour of the cut face and the
    // collider's width.
    level->pastaIndex = 5;
    PastaRefs& sheet = addSheet({0, 0, kZ0 - 5});
    sheet.currentColor = {0.2f, 0.4f, 0.6f, 1.0f};
    PastaPartRefs& part = head();
    cut(sheet);
    // Brightness 0.4 raised by 0.5 to 0.9.
    const glm::vec4 inside = part.insideRenderer->material().color;
    EXPECT_NEAR(inside.r, 0.45f, 1e-5f);
    EXPECT_NEAR(inside.g, 0.9f, 1e-5f);
    // All three channels grow by the same factor, 0.9 / 0.4 = 2.25, which keeps the hue: 0.2
    // becomes 0.45 and 0.6 becomes 1.35. The result is not clamped to 1.
    EXPECT_NEAR(inside.b, 1.35f, 1e-5f);
    // The other shape tested above uses 0.8 of the template radius, so this factor shows that the
    // shape was taken into account.
    EXPECT_FLOAT_EQ(part.coll->radius(), kPartTemplateRadius * 1.2f);
}

// The row goes to addSheet; extraZ is the expected impulse along z, not a velocity, and is divided
// by the part's mass when compared.
struct PushCase {
    int row;
    float extraZ;
};

class SlicePushTest : public SliceTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(SlicePushTest, PartIsThrownWithTheBaseImpulseAndItsRowsExtra) {
    PastaRefs& sheet = addSheet({0, 0, kZ0 - 5}, GetParam().row);
    PastaPartRefs& part = head();
    cut(sheet);
    // The velocity is read after a frame has run, so that the physics step has taken the impulse
    // in.
    frames(1);
    // Gravity is off in the test part, so its velocity is the impulse over its mass.
    expectVec(part.body->velocity(), glm::vec3(0.0f, 100.0f, GetParam().extraZ) / kPartMass, 1e-3f);
}

// No grid or layout is chosen here, so the rows are judged by what the fixture leaves. The numbers
// equal those of the square fifteen grid in the larger table below, so a change to one table
// belongs in the other too.
INSTANTIATE_TEST_SUITE_P(FifteenRows, SlicePushTest,
                         ::testing::Values(PushCase{15, -900.0f}, PushCase{14, -550.0f},
                                           PushCase{8, 0.0f}, PushCase{2, 250.0f},
                                           PushCase{1, 250.0f}),
                         [](const auto& info) { return "Row" + std::to_string(info.param.row); });

// The extra push of every row the table names, the rows next to them that get none, and the
// forward push of the top two rows, in both layouts.
struct ExtraCase {
    const char* name;
    GAME::Level::LevelFeature::pastaNumType num;
    int row;
    // Expected z impulse with triangleLevel off; the next field is the same with it on. A 0 means
    // that just the base impulse of 100 along y remains.
    float squareZ;
    float triangleZ;
};

class SliceExtraImpulseTest : public SliceTest, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(SliceExtraImpulseTest, RowsPushTheirPartsBackOrForwardByLayout) {
    const ExtraCase& c = GetParam();
    level->currentPastaNum = c.num;
    // Both layouts run in one test on the same level. The first cut moves the ring on, so head()
    // is asked for again in each pass.
    for (const bool triangle : {false, true}) {
        SCOPED_TRACE(triangle ? "triangle" : "square");
        level->triangleLevel = triangle;
        PastaRefs& sheet = addSheet({0, 0, kZ0 - 5}, c.row);
        PastaPartRefs& part = head();
        cut(sheet);
        frames(1);
        const float z = triangle ? c.triangleZ : c.squareZ;
        expectVec(part.body->velocity(), glm::vec3(0.0f, 100.0f, z) / kPartMass, 1e-3f);
    }
}

using Grid = GAME::Level::LevelFeature::pastaNumType;
// In these cases rows 1 and 2 are pushed by +250 whatever the grid. The two layouts differ for row
// 4 of four, -1400 against -1200, and for the last two rows of ten and fifteen, where the triangle
// gives no extra push.
INSTANTIATE_TEST_SUITE_P(Table, SliceExtraImpulseTest,
                         ::testing::Values(ExtraCase{"TwoRow1", Grid::two, 1, 250, 250},
                                           ExtraCase{"TwoRow2", Grid::two, 2, 250, 250},
                                           ExtraCase{"ThreeRow2", Grid::three, 2, 250, 250},
                                           ExtraCase{"ThreeRow3", Grid::three, 3, -1400, -1400},
                                           ExtraCase{"FourRow3", Grid::four, 3, 0, 0},
                                           ExtraCase{"FourRow4", Grid::four, 4, -1400, -1200},
                                           ExtraCase{"FiveRow3", Grid::five, 3, 0, 0},
                                           ExtraCase{"FiveRow4", Grid::five, 4, -800, -800},
                                           ExtraCase{"FiveRow5", Grid::five, 5, -1000, -1000},
                                           ExtraCase{"SixRow4", Grid::six, 4, 0, 0},
                                           ExtraCase{"SixRow5", Grid::six, 5, -450, -450},
                                           ExtraCase{"SixRow6", Grid::six, 6, -800, -800},
                                           ExtraCase{"TenRow8", Grid::ten, 8, 0, 0},
                                           ExtraCase{"TenRow9", Grid::ten, 9, -550, 0},
                                           ExtraCase{"TenRow10", Grid::ten, 10, -900, 0},
                                           ExtraCase{"FifteenRow2", Grid::fifteen, 2, 250, 250},
                                           ExtraCase{"FifteenRow13", Grid::fifteen, 13, 0, 0},
                                           ExtraCase{"FifteenRow14", Grid::fifteen, 14, -550, 0},
                                           ExtraCase{"FifteenRow15", Grid::fifteen, 15, -900, 0}),
                         [](const auto& info) { return info.param.name; });

// Each case turns off just one of the two conditions, so a cut that looked at only one of them
// would fail the other case.
struct RefusedCase {
    const char* name;
    bool sliceAble;
    bool allowControl;
};

class SliceRefusedTest : public SliceTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SliceRefusedTest, RefusedCutChangesNothingAndDrawsNothing) {
    PastaRefs& sheet = addSheet({0, 0, kZ0 - 5});
    sheet.sliceAble = GetParam().sliceAble;
    level->allowControl = GetParam().allowControl;
    PastaPartRefs& first = head();
    cut(sheet);

    EXPECT_FLOAT_EQ(sheet.transform().position().z, kZ0 - 5);
    EXPECT_EQ(&head(), &first);
    EXPECT_FALSE(first.sceneObject().activeSelf());
    // The engine's generator starts from seed 1, so equal next numbers mean that the refused cut
    // drew nothing. A stray draw would shift every random value after it.
    pm::platform::Random untouched(1);
    EXPECT_EQ(engine.random().nextUInt32(), untouched.nextUInt32());
}

INSTANTIATE_TEST_SUITE_P(Cases, SliceRefusedTest,
                         ::testing::Values(RefusedCase{"SheetResting", false, true},
                                           RefusedCase{"ControlOff", true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SliceTest, CutWithNoPartLeftInTheRingIsDropped) {
    // Takes away the ring that the fixture filled, so head() and tail() must not be called in this
    // test.
    level->allPastaParts.clear();
    PastaRefs& sheet = addSheet({0, 0, kZ0 - 5});
    cut(sheet);
    // The sheet must still be ready and in its place: with no part to give, putting it back would
    // lose the stretch that came out.
    EXPECT_TRUE(sheet.sliceAble);
    EXPECT_FLOAT_EQ(sheet.transform().position().z, kZ0 - 5);
    pm::platform::Random untouched(1);
    EXPECT_EQ(engine.random().nextUInt32(), untouched.nextUInt32());
}

TEST_F(SliceTest, AcceptedCutDrawsTheSpinOnce) {
    PastaRefs& sheet = addSheet({0, 0, kZ0 - 5});
    cut(sheet);
    pm::platform::Random expected(1);
    // The value is thrown away; the call is there to move this generator on by one draw. If the
    // cut drew twice or not at all, the next numbers would differ.
    expected.rangeFloat(10.0f, 20.0f);
    EXPECT_EQ(engine.random().nextUInt32(), expected.nextUInt32());
}

TEST_F(SliceTest, SheetRestsForTheDelayInScaledTime) {
    // At double speed the rest ends after half the real time, which tells a delay in scaled time
    // from one in real time.
    engine.time().timeScale = 2.0f;
    PastaRefs& sheet = addSheet({0, 0, kZ0 - 5});
    PastaPartRefs& first = head();
    cut(sheet);
    // The ring has moved on, so this is the part that the next accepted cut must use.
    PastaPartRefs& second = head();

    // A second touch within the rest is dropped: no part, the sheet stays where it is.
    sheet.transform().setPosition({0, 0, kZ0 - 3});
    frames(5, 0.04f);  // 0.4 scaled seconds
    cut(sheet);
    EXPECT_FALSE(sheet.sliceAble);
    EXPECT_EQ(&head(), &second);
    EXPECT_FALSE(second.sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(sheet.transform().position().z, kZ0 - 3);

    // Eight frames of 0.04 at double speed make 0.64 scaled seconds, past the delay of 0.5, but
    // just 0.32 real ones. A delay counted in real time would still hold the sheet here.
    frames(3, 0.04f);  // past 0.5 scaled seconds
    EXPECT_TRUE(sheet.sliceAble);
    cut(sheet);
    EXPECT_TRUE(second.sceneObject().activeSelf());
    // The sheet was left 3 out, and less the delta of 1 that gives 2. The dropped touch has not
    // changed its position.
    EXPECT_FLOAT_EQ(second.size, 2.0f);
    EXPECT_TRUE(first.sceneObject().activeSelf());
}

TEST_F(SliceTest, RingReusesThePartUsedLongestAgoEvenFromTheTruckAndKeepsItsRadius) {
    // The level's full ring: 675 parts, the first one cut comes back at cut 676.
    level->allPastaParts.clear();
    // Replaces the fixture's four parts, so the number of cuts until a part comes round again is
    // that of a real level.
    fillPartRing(675);
    PastaRefs& sheet = addSheet({0, 0, kZ0 - 5});
    PastaPartRefs& first = head();
    cut(sheet);

    // The first part now lies frozen in a truck that is driving away with it.
    first.sceneObject().setTag(Tags::InCargoDeactivated);
    first.body->setKinematic(true);
    first.body->setDetectCollisions(false);
    first.coll->setEnabled(false);
    first.transform().setPosition({20, -60, -5});
    bool deactivatedByDriveOut = false;
    // Stands for the drive-out, which moves the part and acts on it at the end. If the tween
    // outlived the reuse, the flag would be set and the part would be pulled towards x = 60.
    fw::tweens(engine).moveX(first.transform(), 60.0f, 2.0f).onComplete([&] {
        deactivatedByDriveOut = true;
    });
    // Gets the tween going, so that the reuse below has to stop one that is already running.
    frames(10);

    // Runs 674 times, once for each of the other parts, which brings the first one back to the
    // front.
    for (int i = 1; i < 675; ++i) {
        // Ends the rest by hand, and the next line brings the sheet out again, so each cut is
        // accepted without waiting for the delay.
        sheet.sliceAble = true;
        sheet.transform().setPosition({0, 0, kZ0 - 5});
        PastaPartRefs& used = head();
        cut(sheet);
        used.sceneObject().setActive(false);  // off the ground, to keep the world small
    }
    // If any cut had been dropped, the ring would be out of step and the checks below would look
    // at the wrong part.
    ASSERT_EQ(&head(), &first);

    sheet.sliceAble = true;
    sheet.transform().setPosition({7, 8, kZ0 - 3});
    cut(sheet);
    EXPECT_EQ(&tail(), &first);
    // Each state that the truck had changed must be set back by the cut: the tag, the kinematic
    // flag, the collision detection and the collider.
    EXPECT_EQ(first.sceneObject().tag(), Tags::PastaPart);
    EXPECT_FALSE(first.body->isKinematic());
    EXPECT_TRUE(first.body->detectCollisions());
    EXPECT_TRUE(first.coll->enabled());
    // The radius is worked out from the template again and not from the part's present one,
    // otherwise the 0.8 would be applied once more with every reuse.
    EXPECT_FLOAT_EQ(first.coll->radius(), kPartTemplateRadius * 0.8f);
    EXPECT_FLOAT_EQ(first.size, 2.0f);

    // The drive-out's tween was cut off: the part stays where the cut put it and stays active.
    frames(150);
    EXPECT_FALSE(deactivatedByDriveOut);
    EXPECT_TRUE(first.sceneObject().activeSelf());
    // The cut put the part at x = 7. The push acts along y and z only, so x stays there unless
    // something else moves the part.
    EXPECT_NEAR(first.transform().position().x, 7.0f, 1e-3f);
}
