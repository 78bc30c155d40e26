/*
 * Checks the random picks of RandomHelper: ranges, chances, weighted indexes, weighted and plain
 * elements, and points in a zone. Where a test predicts a value, it seeds the engine's generator
 * and a reference generator alike, calls the helper, and makes the draw it expects on the
 * reference. The two stay in step only while both sides take the same draws in the same order, so
 * one extra draw on either side shifts the comparisons that follow. Other tests check bounds,
 * frequencies, or that empty and mismatched input costs no draw.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/RandomHelper.h"
#include "framework/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/ScopedLogCapture.h"

using GAME::Common::RandomHelper;
using pm::platform::LogLevel;

namespace {

// The helper draws from the engine's generator; a second generator with the same seed tells
// what each draw must have been.
class RandomHelperTest : public ::testing::Test {
  protected:
    // Both generators restart together; seeding only one would make the comparisons meaningless.
    void seed(int s) {
        engine.random().seed(s);
        reference.seed(s);
    }
    // The index the helper must pick for a draw in [0, sum of weights].
    int expectedIndex(const std::vector<float>& weights) {
        // Added up in the same order as the running sum below, so with weights of zero or more the
        // last running sum equals this one and a draw at the very top still finds an index.
        float sum = 0.0f;
        for (float w : weights) sum += w;
        // Takes a reference draw, so call this once for each weighted helper call. An empty table
        // has no place here, since the helper takes no draw for one.
        const float r = reference.rangeFloat(0.0f, sum);
        float running = 0.0f;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            running += weights[i];
            // Reaching the draw is enough: with weights 1 and 3, a draw of 1 gives index 0 and a
            // draw of 2.5 gives index 1. A draw of 0 gives index 0 even when its weight is 0.
            if (running >= r) return static_cast<int>(i);
        }
        return -1;
    }
    // The generator has not been touched when its next draw is still the reference's next.
    void expectNoDrawTaken() { EXPECT_EQ(engine.random().nextUInt32(), reference.nextUInt32()); }

    // Declared before the helper, so it is constructed first and destroyed last.
    pm::framework::Engine engine;
    pm::platform::Random reference;
    RandomHelper helper;
};

// With this seed the first float draw in [0, 1] is exactly 0.
constexpr int kSeedFirstDrawZero = 3054910;

}  // namespace

TEST_F(RandomHelperTest, RangesDrawFromTheEngineGenerator) {
    seed(11);
    for (int i = 0; i < 200; ++i) {
        // The argument types choose the overload: integers draw with rangeInt, floats with
        // rangeFloat. The three calls must keep the same order on both sides.
        EXPECT_EQ(helper.Random(7), reference.rangeInt(0, 7));
        EXPECT_EQ(helper.Random(-3, 4), reference.rangeInt(-3, 4));
        EXPECT_EQ(helper.Random(-1.5f, 2.5f), reference.rangeFloat(-1.5f, 2.5f));
    }
}

TEST_F(RandomHelperTest, IntegerRangesExcludeTheirUpperEnd) {
    seed(3);
    bool sawLowest = false;
    for (int i = 0; i < 500; ++i) {
        const int count = helper.Random(3);
        EXPECT_GE(count, 0);
        EXPECT_LT(count, 3);
        const int ranged = helper.Random(5, 8);
        EXPECT_GE(ranged, 5);
        EXPECT_LT(ranged, 8);
        // Noting a 5 shows that the lower end can be drawn, which the bounds alone would not
        // prove.
        sawLowest |= ranged == 5;
    }
    EXPECT_TRUE(sawLowest);
    // The range from 0 up to but not including 1 holds only 0, and an empty range such as 4 to 4
    // gives its lower end.
    EXPECT_EQ(helper.Random(1), 0);
    EXPECT_EQ(helper.Random(4, 4), 4);
}

TEST_F(RandomHelperTest, ChanceIsTrueWhenTheDrawIsAtMostTheChance) {
    seed(5);
    // A single float means a chance and returns a bool, while a single int means a range, so the f
    // suffix matters in these calls.
    for (float chance : {0.0f, 0.25f, 0.5f, 0.999f, 1.0f}) {
        for (int i = 0; i < 300; ++i) {
            EXPECT_EQ(helper.Random(chance), reference.rangeFloat(0.0f, 1.0f) <= chance) << chance;
        }
    }
}

TEST_F(RandomHelperTest, ChanceZeroIsTrueOnlyForADrawOfExactlyZero) {
    seed(kSeedFirstDrawZero);
    // Spends only the reference's draw, so the helper's next one is still the zero. If the
    // generator changes and the seed no longer gives zero, the test stops here with a clear cause.
    ASSERT_EQ(reference.rangeFloat(0.0f, 1.0f), 0.0f);
    EXPECT_TRUE(helper.Random(0.0f));
    int trues = 0;
    // The seed is fixed, so these later draws are the same on each run and none of them is zero.
    for (int i = 0; i < 2000; ++i) trues += helper.Random(0.0f) ? 1 : 0;
    EXPECT_EQ(trues, 0);
}

TEST_F(RandomHelperTest, ChanceOneIsAlwaysTrue) {
    seed(9);
    // A draw never exceeds 1, so even the largest one is at most the chance.
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(helper.Random(1.0f));
}

TEST_F(RandomHelperTest, WeightedIndexWalksTheRunningSum) {
    // In the table 0, 5, 0, 2 the running sums are 0, 5, 5, 7: a draw of 6 gives index 3, and
    // index 2 can never win because index 1 reaches 5 first. The tables also cover a single weight
    // and a tiny last one.
    const std::vector<std::vector<float>> tables = {{1.0f},
                                                    {1.0f, 3.0f},
                                                    {0.2f, 0.2f, 0.6f},
                                                    {0.0f, 5.0f, 0.0f, 2.0f},
                                                    {10.0f, 0.001f},
                                                    {0.3f, 0.3f, 0.3f, 0.1f}};
    seed(21);
    for (const auto& weights : tables) {
        for (int i = 0; i < 200; ++i) ASSERT_EQ(helper.Random(weights), expectedIndex(weights));
    }
}

TEST_F(RandomHelperTest, WeightedIndexFollowsTheWeights) {
    seed(4);
    int ones = 0;
    for (int i = 0; i < 4000; ++i)
        ones += helper.Random(std::vector<float>{1.0f, 3.0f}) == 1 ? 1 : 0;
    // Index 1 holds 3 of the total weight 4, hence 0.75. The tolerance is over four standard
    // deviations for 4000 picks, each deviation being about 0.007.
    EXPECT_NEAR(ones / 4000.0, 0.75, 0.03);
}

TEST_F(RandomHelperTest, WeightedIndexEdgeCases) {
    seed(8);
    EXPECT_EQ(helper.Random(std::vector<float>{}), -1);
    // This check draws once from both generators. From here on the helper draws alone, so the
    // answers below are fixed values and not reference draws.
    expectNoDrawTaken();
    // All zero: the sum and the draw are 0, and the first running sum already reaches it.
    EXPECT_EQ(helper.Random(std::vector<float>{0.0f, 0.0f}), 0);
    for (int i = 0; i < 200; ++i) {
        // Index 0 would need a draw of exactly 0, which does not come up with this seed. In the
        // reversed table the first running sum is already the whole sum, so index 1 is out of
        // reach.
        EXPECT_EQ(helper.Random(std::vector<float>{0.0f, 1.0f}), 1);
        EXPECT_EQ(helper.Random(std::vector<float>{1.0f, 0.0f}), 0);
    }
}

TEST_F(RandomHelperTest, LeadingZeroWeightIsChosenOnlyByADrawOfZero) {
    seed(kSeedFirstDrawZero);
    // The draw of 0 is reached by the first running sum, 0, so the weightless index wins; the next
    // draw is above 0 and passes on to index 1.
    EXPECT_EQ(helper.Random(std::vector<float>{0.0f, 1.0f}), 0);
    EXPECT_EQ(helper.Random(std::vector<float>{0.0f, 1.0f}), 1);
}

TEST_F(RandomHelperTest, WeightedElementPicksTheElementAtTheWeightedIndex) {
    const std::vector<std::string> names = {"Key", "Ham", "Candy"};
    const std::vector<float> weights = {0.5f, 0.0f, 2.0f};
    seed(13);
    for (int i = 0; i < 200; ++i) {
        // The weights are not negative and their sum is reached by the last one, so the expected
        // index is never -1 and the cast stays within the names.
        ASSERT_EQ(helper.Random(names, weights),
                  names[static_cast<std::size_t>(expectedIndex(weights))]);
    }
}

TEST_F(RandomHelperTest, WeightedElementOfAnEmptyArrayIsEmptyWithoutMessage) {
    seed(2);
    pm::platform::ScopedLogCapture capture;
    // No elements but two weights: emptiness must be tested before the lengths are compared, or
    // this call would log a mismatch.
    EXPECT_EQ(helper.Random(std::vector<std::string>{}, std::vector<float>{1.0f, 2.0f}), "");
    EXPECT_EQ(helper.Random(std::vector<int*>{}, std::vector<float>{}), nullptr);
    EXPECT_TRUE(capture.lines().empty());
    expectNoDrawTaken();
}

TEST_F(RandomHelperTest, WeightedElementWithMismatchedLengthsLogsAndIsEmpty) {
    struct Case {
        std::size_t elements;
        std::size_t weights;
        std::string message;
    };
    const std::vector<Case> cases = {
        {3, 2,
         "Utils:random(list, weights):list.count != weights.count!!! list.count = 3, weights.count "
         "= 2"},
        {1, 0,
         "Utils:random(list, weights):list.count != weights.count!!! list.count = 1, weights.count "
         "= 0"},
        {2, 12,
         "Utils:random(list, weights):list.count != weights.count!!! list.count = 2, weights.count "
         "= 12"},
    };
    seed(6);
    for (const Case& c : cases) {
        // A fresh capture for each case, so the comparison sees the single line of this case.
        pm::platform::ScopedLogCapture capture;
        // The elements are 7, so a result of 0 can only be the empty value and not a picked
        // element.
        const std::vector<int> elements(c.elements, 7);
        const std::vector<float> weights(c.weights, 1.0f);
        EXPECT_EQ(helper.Random(elements, weights), 0);
        EXPECT_EQ(capture.lines(),
                  (std::vector<pm::platform::LogLine>{{LogLevel::error, c.message}}));
    }
    // One check after the loop covers all the cases, as a draw in any of them would have left the
    // engine's generator ahead.
    expectNoDrawTaken();
}

TEST_F(RandomHelperTest, RandomElementDrawsAnIndex) {
    const std::vector<int> values = {10, 20, 30, 40};
    seed(17);
    for (int i = 0; i < 200; ++i) {
        // The index comes from 0 up to but not including 4, the number of values.
        ASSERT_EQ(helper.RandomElement(values),
                  values[static_cast<std::size_t>(reference.rangeInt(0, 4))]);
    }
}

TEST_F(RandomHelperTest, RandomElementOfAnEmptyArrayIsTheEmptyValue) {
    seed(1);
    EXPECT_EQ(helper.RandomElement(std::vector<std::string>{}), "");
    EXPECT_EQ(helper.RandomElement(std::vector<const char*>{}), nullptr);
    expectNoDrawTaken();
}

TEST_F(RandomHelperTest, PointFromZoneDrawsXThenYAndAveragesTheBottomZ) {
    // bottom-left, top-left, top-right, bottom-right
    const std::array<glm::vec3, 4> corners = {
        glm::vec3{-2.0f, 1.0f, 4.0f}, glm::vec3{-2.0f, 6.0f, 9.0f}, glm::vec3{3.0f, 6.0f, 9.0f},
        glm::vec3{3.0f, 1.0f, 8.0f}};
    seed(19);
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 p = helper.RandomPointFromZone(corners);
        // x has to be drawn before y, as swapping them would exchange the two draws. The z is the
        // mean of the bottom corners, (4 + 8) / 2 = 6; the top corners' 9 plays no part.
        const float x = reference.rangeFloat(-2.0f, 3.0f);
        const float y = reference.rangeFloat(1.0f, 6.0f);
        ASSERT_EQ(p, glm::vec3(x, y, 6.0f));
    }
}

TEST_F(RandomHelperTest, SameSeedAndCallsGiveTheSameResults) {
    // Reseeds only the engine's generator and turns each result into a float, so that one vector
    // comparison covers the whole sequence.
    auto run = [&] {
        engine.random().seed(42);
        std::vector<float> out;
        out.push_back(static_cast<float>(helper.Random(10)));
        out.push_back(helper.Random(0.5f) ? 1.0f : 0.0f);
        out.push_back(helper.Random(-1.0f, 1.0f));
        out.push_back(static_cast<float>(helper.Random(std::vector<float>{1.0f, 2.0f, 3.0f})));
        out.push_back(static_cast<float>(helper.RandomElement(std::vector<int>{4, 5, 6})));
        out.push_back(
            helper
                .RandomPointFromZone({glm::vec3{0.0f}, glm::vec3{0.0f, 1.0f, 0.0f},
                                      glm::vec3{1.0f, 1.0f, 0.0f}, glm::vec3{1.0f, 0.0f, 0.0f}})
                .x);
        return out;
    };
    EXPECT_EQ(run(), run());
}
