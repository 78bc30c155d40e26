// `pastamill --picture FILE` as a player runs it: a picture with a top half of one colour and
// a bottom half of another is cut in those colours in those halves; a file that is no picture
// is refused and changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "app/Application.h"
#include "app/support/WindowedGame.h"
#include "content/GameAssets.h"
#include "content/GameContent.h"
#include "content/Views.h"
#include "content/WorldLayout.h"
#include "picture/PictureChoice.h"
#include "platform/core/OpenPreferenceStore.h"
#include "platform/core/ScopedLogCapture.h"
#include "platform/core/TempDir.h"
#include "platform/render/Camera.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;
const glm::vec3 kTop{0.86f, 0.16f, 0.16f};     // red
const glm::vec3 kBottom{0.16f, 0.24f, 0.78f};  // blue

int run(std::vector<std::string> args) {
    const auto parsed = pm::app::parseOptions(args);
    EXPECT_EQ(parsed.error, "");
    return pm::app::Application(parsed.options).run();
}

using pm::testing::sameHue;

class PictureOptionTest : public ::testing::Test {
  protected:
    fs::path path(const std::string& name) const { return folder_.path() / name; }
    std::unique_ptr<pm::platform::PreferenceStore> store() const {
        return std::move(pm::platform::openPreferenceStore(path("data")).store);
    }

  private:
    pm::platform::testing::TempDir folder_;
};

}  // namespace

TEST_F(PictureOptionTest, TheGridIsCutInTheColoursOfThePicturesHalves) {
    // A landscape photo's shape: the centred square is what the grid shows.
    const int w = 400, h = 300;
    std::vector<std::uint8_t> pixels(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::vec3 c = (y < h / 2 ? kTop : kBottom) * 255.0f;
            std::uint8_t* p = &pixels[(std::size_t(y) * w + x) * 3];
            p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b);
        }
    const fs::path picture = path("halves.png");
    ASSERT_NE(stbi_write_png(picture.c_str(), w, h, 3, pixels.data(), w * 3), 0);

    // Frame 600 of level 1: the grid is out and the knife is cutting.
    const fs::path shot = path("cutting.png");
    ASSERT_EQ(run({"--picture", picture.string(), "--autoplay", "--frames", "600", "--size",
                   std::to_string(kWidth) + "x" + std::to_string(kHeight), "--screenshot",
                   shot.string(), "--data-dir", path("data").string()}),
              0);
    int sw = 0, sh = 0, channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> frame(
        stbi_load(shot.c_str(), &sw, &sh, &channels, 3), &stbi_image_free);
    ASSERT_TRUE(frame);
    ASSERT_EQ(sw, kWidth);

    // Where the main view shows each sheet of the grid (column j at x = 41.5 - 3j, row r at
    // y = -40 + 3r from the bottom) as it stands in the machine.
    const auto assets = GAME::Content::loadGameAssets(GAME::Content::assetsDirectory());
    const GAME::Content::View view = GAME::Content::mainView();
    pm::platform::Camera camera;
    camera.position = view.position;
    camera.rotation = view.rotation;
    camera.verticalFovDegrees = view.fieldOfView;
    camera.viewportSize = {float(kWidth), float(kHeight)};
    const float z = 1.0f + assets.level->pastaSpawnZOffset;
    int top = 0, topMatching = 0, bottom = 0, bottomMatching = 0, crossed = 0;
    for (int r = 0; r < 15; ++r) {
        const int rowFromTop = 14 - r;
        if (rowFromTop >= 6 && rowFromTop <= 8) continue;  // the middle row and its neighbours
        for (int j = 0; j < 15; ++j) {
            const glm::vec3 at = camera.worldToScreen({41.5f - 3.0f * j, -40.0f + 3.0f * r, z});
            const int x = int(at.x), y = kHeight - 1 - int(at.y);
            ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
            const stbi_uc* p = frame.get() + (std::size_t(y) * kWidth + x) * 3;
            const glm::vec3 drawn = glm::vec3(p[0], p[1], p[2]) / 255.0f;
            const bool upper = rowFromTop < 6;
            const glm::vec3 own = upper ? kTop : kBottom, other = upper ? kBottom : kTop;
            (upper ? top : bottom) += 1;
            (upper ? topMatching : bottomMatching) += sameHue(drawn, own);
            crossed += sameHue(drawn, other);
        }
    }
    // The knife and the parts falling past cover some sheets; none shows the other half's colour.
    EXPECT_GT(topMatching, top * 7 / 10) << topMatching << " of " << top;
    EXPECT_GT(bottomMatching, bottom * 7 / 10) << bottomMatching << " of " << bottom;
    EXPECT_LE(crossed, 4);
}

TEST_F(PictureOptionTest, APictureIsKeptForTheNextLevelAndAFileThatIsNoneChangesNothing) {
    const fs::path notes = path("notes.png");
    std::ofstream(notes) << "a shopping list, not a picture\n";
    pm::platform::ScopedLogCapture capture;
    EXPECT_EQ(run({"--picture", notes.string(), "--headless", "--frames", "1", "--data-dir",
                   path("data").string()}),
              1);
    const auto errors = capture.texts(pm::platform::LogLevel::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(notes.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("not a picture"), std::string::npos) << errors[0];
    EXPECT_FALSE(store()->hasKey(GAME::Picture::PictureKeys::Chosen));
    EXPECT_EQ(run({"--picture", path("missing.jpg").string(), "--headless", "--frames", "1",
                   "--data-dir", path("data").string()}),
              1);

    const fs::path picture = path("one.bmp");
    const std::uint8_t orange[3] = {240, 140, 30};
    ASSERT_NE(stbi_write_bmp(picture.c_str(), 1, 1, 3, orange), 0);
    EXPECT_EQ(run({"--picture", picture.string(), "--headless", "--frames", "1", "--data-dir",
                   path("data").string()}),
              0);
    auto kept = store();
    const auto chosen = GAME::Picture::chosenPicture(*kept);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->palette, (std::vector<GAME::Picture::Srgb8>{{240, 140, 30}}));
    EXPECT_EQ(GAME::Picture::recentPictures(*kept).size(), 1u);
}
