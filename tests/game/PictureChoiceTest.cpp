// The player's pictures in the store: kept exactly, the last eight newest first and each
// once, and a damaged entry read as no picture rather than a broken one.
#include <gtest/gtest.h>

#include "picture/PictureChoice.h"
#include "picture/PictureText.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/ScopedLogCapture.h"
#include "support/SyntheticPictures.h"

using namespace GAME::Picture;
using pm::testing::Pixels;

namespace {

// A picture of one flat colour, told apart by its number.
PlayerPicture flat(int n) {
    const Pixels p = Pixels::paint(4, 4, 3, [n](int, int) {
        return std::vector<std::uint8_t>{std::uint8_t(20 * n), 90, std::uint8_t(200 - 10 * n)};
    });
    return reducePicture(p.view(), Orientation::upright);
}

}  // namespace

TEST(PictureChoice, APictureReadsBackExactlyAsItWasStored) {
    const Pixels photo = Pixels::paint(60, 60, 3, [](int x, int y) {
        return std::vector<std::uint8_t>{std::uint8_t(x * 4), std::uint8_t(y * 4), 128};
    });
    const PlayerPicture picture = reducePicture(photo.view(), Orientation::upright);
    const auto back = pictureFromText(pictureToText(picture));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, picture);
}

TEST(PictureChoice, TextThatIsNoPictureReadsAsNone) {
    const std::string good = pictureToText(flat(1));
    std::string badDigit = good;
    badDigit[40] = 'g';
    std::string otherVersion = good;
    otherVersion[7] = '9';
    for (const std::string& text : {std::string(), std::string("picture1:"), good.substr(0, 500),
                                    good + "00", badDigit, otherVersion}) {
        EXPECT_FALSE(pictureFromText(text).has_value()) << text.substr(0, 60);
    }
}

TEST(PictureChoice, ChoosingKeepsTheLastEightNewestFirstEachOnce) {
    pm::platform::MemoryPreferenceStore store;
    EXPECT_FALSE(chosenPicture(store).has_value());
    EXPECT_TRUE(recentPictures(store).empty());
    for (int n = 1; n <= 10; ++n) choosePicture(store, flat(n));
    EXPECT_EQ(chosenPicture(store), flat(10));
    std::vector<PlayerPicture> expected;
    for (int n = 10; n >= 3; --n) expected.push_back(flat(n));
    EXPECT_EQ(recentPictures(store), expected);

    // Choosing a recent one again brings it to the front without a second copy.
    choosePicture(store, flat(6));
    const std::vector<PlayerPicture> recent = recentPictures(store);
    ASSERT_EQ(recent.size(), 8u);
    EXPECT_EQ(recent[0], flat(6));
    EXPECT_EQ(recent[1], flat(10));
    EXPECT_EQ(std::count(recent.begin(), recent.end(), flat(6)), 1);

    forgetChosenPicture(store);
    EXPECT_FALSE(chosenPicture(store).has_value());
    EXPECT_EQ(recentPictures(store).size(), 8u);
}

TEST(PictureChoice, DamagedEntriesAreLeftOutWithAWarning) {
    pm::platform::MemoryPreferenceStore store;
    store.setString(PictureKeys::Chosen, "picture1:broken");
    store.setString(PictureKeys::Recent,
                    pictureToText(flat(1)) + "\nnonsense\n" + pictureToText(flat(2)));
    pm::platform::ScopedLogCapture capture;
    EXPECT_FALSE(chosenPicture(store).has_value());
    EXPECT_EQ(recentPictures(store), (std::vector<PlayerPicture>{flat(1), flat(2)}));
    EXPECT_EQ(capture.count(pm::platform::LogLevel::warning), 2u);
    // A stored int where the text belongs is no picture either.
    store.setInt(PictureKeys::Chosen, 4);
    EXPECT_FALSE(chosenPicture(store).has_value());
}
