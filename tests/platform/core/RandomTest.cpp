/*
 * Pins down the random generator's exact output and the ranges of its draws. Seeded generators are
 * compared with each other and with fixed reference numbers, then the integer and float ranges are
 * sampled for their limits, their ends and evenness. The seeds are fixed, so a statistical check
 * gives the same result on every run. A change to the algorithm, or to how many raw numbers a draw
 * uses, can therefore break tests here.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

namespace pm::platform {
namespace {

// A mix of every kind of draw, to compare whole sequences.
std::vector<double> drawMix(Random& random, int count) {
    // A double holds every int and float exactly, so comparing the lists loses nothing.
    std::vector<double> draws;
    // Each round adds three draws, so a count of 200 gives 600 numbers.
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.rangeInt(-50, 50));
        draws.push_back(random.rangeFloat(-2.0f, 3.0f));
        draws.push_back(random.value01());
    }
    return draws;
}

TEST(Random, SameSeedGivesSameSequenceAndReseedingRestartsIt) {
    Random first(42);
    Random second(42);
    const auto sequence = drawMix(first, 200);
    EXPECT_EQ(drawMix(second, 200), sequence);

    // The generator is 600 draws in by now, so seeding must discard all its earlier state.
    first.seed(42);
    EXPECT_EQ(drawMix(first, 200), sequence);

    Random other(43);
    EXPECT_NE(drawMix(other, 200), sequence);
}

// Levels must come out the same on every build and platform: these are the reference
// xoshiro128** outputs for splitmix64-expanded seeds.
TEST(Random, RawOutputMatchesReferenceGenerator) {
    struct Case {
        std::int32_t seed;
        std::array<std::uint32_t, 4> outputs;
    };
    const Case cases[] = {
        {0, {0xdec9045du, 0x9a089d75u, 0xab77d362u, 0xc3e16405u}},
        {1, {0x650941bau, 0x54d30301u, 0x25d2f321u, 0x3fabdca9u}},
        {-1, {0x13bdbe29u, 0x894d4f2du, 0xa2d85227u, 0x68a9dbc8u}},
        {12345, {0x89f4befdu, 0x94e95a78u, 0x7a8293bcu, 0xf0f3ccf8u}},
    };
    for (const Case& c : cases) {
        // A new generator per seed, since the table lists the first four outputs in order.
        Random random(c.seed);
        for (std::uint32_t expected : c.outputs) {
            EXPECT_EQ(random.nextUInt32(), expected) << "seed " << c.seed;
        }
    }
}

TEST(Random, RangeIntStaysInHalfOpenRangeAndReachesBothEnds) {
    struct Case {
        int a;
        int b;
    };
    // {10, 11} can only give 10. The last two pairs touch the limits of int, where careless
    // arithmetic on the bounds would overflow.
    const Case cases[] = {
        {0, 2}, {-3, 3}, {10, 11}, {-1000, -990}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    for (const Case& c : cases) {
        Random random(7);
        // Started at the opposite extremes so that the first draw replaces both.
        int lowest = INT_MAX;
        int highest = INT_MIN;
        // The widest range has 10 values, so 5000 draws all but surely meet both ends.
        for (int i = 0; i < 5000; ++i) {
            const int value = random.rangeInt(c.a, c.b);
            ASSERT_GE(value, c.a) << c.a << ".." << c.b;
            ASSERT_LT(value, c.b) << c.a << ".." << c.b;
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_EQ(lowest, c.a) << c.a << ".." << c.b;
        // The upper bound is exclusive: for {0, 2} the highest draw is 1.
        EXPECT_EQ(highest, c.b - 1) << c.a << ".." << c.b;
    }
}

TEST(Random, RangeIntWithEmptyOrReversedRangeReturnsLowerArgument) {
    Random random(3);
    EXPECT_EQ(random.rangeInt(5, 5), 5);
    // The first argument comes back even when it is the larger one.
    EXPECT_EQ(random.rangeInt(9, 2), 9);
    EXPECT_EQ(random.rangeInt(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, RangeIntCoversTheFullIntSpan) {
    Random random(11);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, which does not fit in an int, so the width has to be worked out in
        // unsigned or wider arithmetic.
        const int value = random.rangeInt(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(Random, RangeIntIsEvenAcrossValues) {
    Random random(2024);
    std::map<int, int> counts;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        ++counts[random.rangeInt(0, 6)];
    }
    // Six distinct values are needed first, as a value never drawn would have no entry for the
    // loop to check.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [value, count] : counts) {
        // 60000 / 6 is 10000 and a twentieth of that is 500, so each count must lie between 9500
        // and 10500.
        EXPECT_NEAR(count, draws / 6, draws / 6 / 20) << "value " << value;
    }
}

TEST(Random, RangeFloatStaysInClosedRange) {
    struct Case {
        float a;
        float b;
    };
    const Case cases[] = {
        {0.1f, 0.3f}, {-5.0f, 5.0f}, {1e-3f, 1e7f}, {-0.75f, -0.25f}, {5.0f, -5.0f}};
    for (const Case& c : cases) {
        // The last pair is given in reverse and must still stay between -5 and 5.
        const float low = std::min(c.a, c.b);
        const float high = std::max(c.a, c.b);
        Random random(5);
        for (int i = 0; i < 20000; ++i) {
            const float value = random.rangeFloat(c.a, c.b);
            ASSERT_GE(value, low) << c.a << ".." << c.b;
            ASSERT_LE(value, high) << c.a << ".." << c.b;
        }
    }
    Random random(5);
    EXPECT_EQ(random.rangeFloat(2.5f, 2.5f), 2.5f);
}

// A draw of exactly 0 and exactly 1 each come once in 2^24 draws; a fixed seed makes
// finding both a fixed amount of work.
TEST(Random, BothEndsOfTheUnitRangeAreReachable) {
    Random random(1);
    bool sawZero = false;
    bool sawOne = false;
    // 2^27 draws are eight times 2^24, so each end is expected about eight times; the loop stops
    // once both were seen.
    for (int i = 0; i < (1 << 27) && !(sawZero && sawOne); ++i) {
        const float value = random.value01();
        sawZero = sawZero || value == 0.0f;
        sawOne = sawOne || value == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(Random, UpperEndOfAFloatRangeComesOutExactly) {
    // For this pair a + (b - a) rounds below b in float: the top draw must still give b.
    const float a = 211.0f / 7.0f;
    const float b = 368.0f / 3.0f;
    // Checks the premise: if this pair did not round low, reaching b would prove nothing about the
    // correction.
    ASSERT_LT(a + (b - a), b);
    Random random(1);
    bool sawTop = false;
    for (int i = 0; i < (1 << 27) && !sawTop; ++i) {
        sawTop = random.rangeFloat(a, b) == b;
    }
    EXPECT_TRUE(sawTop);
}

}  // namespace
}  // namespace pm::platform
