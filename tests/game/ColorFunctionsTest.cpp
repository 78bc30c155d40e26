/*
 * Checks two colour helpers: one gives the mean of red, green and blue, the other rescales a
 * colour to a wanted mean and leaves alpha alone.
 */
#include "common/ColorFunctions.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

using GAME::Common::brightness;
using GAME::Common::withBrightness;

TEST(ColorFunctionsTest, BrightnessIsTheMeanOfRedGreenAndBlueWhateverTheAlpha) {
    EXPECT_FLOAT_EQ(brightness({0.3f, 0.6f, 0.9f, 1.0f}), 0.6f);
    EXPECT_FLOAT_EQ(brightness({0.3f, 0.6f, 0.9f, 0.0f}), 0.6f);
    // Channels outside 0 to 1 count as they are: (1.5 - 0.3 + 0) / 3 = 0.4.
    EXPECT_FLOAT_EQ(brightness({1.5f, -0.3f, 0.0f, 1.0f}), 0.4f);
}

TEST(ColorFunctionsTest, WithBrightnessKeepsTheHueAndTheAlpha) {
    const glm::vec4 c{0.2f, 0.4f, 0.6f, 0.25f};
    // The mean falls from 0.4 to 0.25, so each colour channel is multiplied by 0.625.
    const glm::vec4 darker = withBrightness(c, brightness(c) - 0.15f);
    EXPECT_NEAR(brightness(darker), 0.25f, 1e-6f);
    // Same ratios between the channels: only the scale changed.
    EXPECT_NEAR(darker.r / darker.b, c.r / c.b, 1e-6f);
    EXPECT_NEAR(darker.g / darker.b, c.g / c.b, 1e-6f);
    EXPECT_FLOAT_EQ(darker.a, 0.25f);
}

TEST(ColorFunctionsTest, NothingIsClamped) {
    // The mean is 0.8, so the factor is 1.5 and green rises to 1.5.
    const glm::vec4 brighter = withBrightness({0.5f, 1.0f, 0.9f, 1.0f}, 1.2f);
    EXPECT_GT(brighter.g, 1.0f);
    const glm::vec4 negative = withBrightness({0.1f, 0.2f, 0.3f, 1.0f}, -0.1f);
    EXPECT_LT(negative.r, 0.0f);
    EXPECT_NEAR(brightness(negative), -0.1f, 1e-6f);
}

// A colour without a hue to scale becomes the grey of the asked brightness.
TEST(ColorFunctionsTest, BlackAndColoursSummingToNothingBecomeGrey) {
    struct Case {
        glm::vec4 colour;
        const char* what;
    };
    // A third of this number rounds to zero, so dividing by the mean would fail although the sum
    // is positive.
    const float tiniest = std::numeric_limits<float>::denorm_min();
    for (const Case& c : {Case{{0.0f, 0.0f, 0.0f, 0.4f}, "black"},
                          Case{{tiniest, 0.0f, 0.0f, 0.4f}, "sum at the smallest positive float"},
                          Case{{0.5f, -0.7f, 0.1f, 0.4f}, "negative sum"}}) {
        const glm::vec4 grey = withBrightness(c.colour, 0.3f);
        EXPECT_EQ(grey, glm::vec4(0.3f, 0.3f, 0.3f, 0.4f)) << c.what;
    }
}

TEST(ColorFunctionsTest, AVeryDarkColourIsStillScaledRatherThanGreyed) {
    // The factor is about 1.5 million, yet red lands at 1.5 and green stays at 0.
    const glm::vec4 c = withBrightness({1e-6f, 0.0f, 0.0f, 1.0f}, 0.5f);
    EXPECT_NEAR(c.r, 1.5f, 1e-5f);
    EXPECT_EQ(c.g, 0.0f);
}

}  // namespace
