// The picture panel drawn in a real window, as the player sees it: a photo dropped on the
// window is previewed as its 15 x 15 result, the right way up and round, with the
// background in the level's foundation colour.
#include <gtest/gtest.h>

#include <vector>

#include <stb/stb_image_write.h>

#include "app/support/WindowedGame.h"
#include "framework/ui/UiRect.h"
#include "picture/PictureInbox.h"
#include "picture/PicturePanelFeature.h"
#include "platform/core/TempDir.h"

namespace fw = pm::framework;

namespace {

// The game with somewhere for dropped files to arrive.
struct Game : pm::testing::WindowedGame {
    Game() {
        engine->provide<GAME::Picture::PictureInbox>(&inbox);
        start();
    }
    ~Game() { engine.reset(); }  // before the inbox it reads from
    glm::vec3 colourAt(const pm::platform::Image& frame, glm::vec2 screen) const {
        return glm::vec3(pixel(frame, screen));
    }
    GAME::Picture::PictureInbox inbox;
};

}  // namespace

TEST(PicturePanelFrame, ADroppedPhotoIsPreviewedAsItsGrid) {
    // A white photo with a red square in its top-left quarter.
    pm::platform::testing::TempDir folder;
    const int side = 300;
    std::vector<std::uint8_t> pixels(std::size_t(side) * side * 3, 255);
    for (int y = 0; y < side / 2; ++y)
        for (int x = 0; x < side / 2; ++x) {
            std::uint8_t* p = &pixels[(std::size_t(y) * side + x) * 3];
            p[0] = 220, p[1] = 40, p[2] = 40;
        }
    const auto file = folder.path() / "corner.png";
    ASSERT_NE(stbi_write_png(file.c_str(), side, side, 3, pixels.data(), side * 3), 0);

    Game game;
    game.frames(3);
    auto* feature = game.engine->find<GAME::Picture::PicturePanelFeature>();
    ASSERT_NE(feature, nullptr);
    game.inbox.deliverFile(file);
    game.frames(1);
    feature->finishReading();
    game.frames(30);  // the panel fades in

    const auto& refs = *feature->refs;
    ASSERT_TRUE(refs.picturePanel->shown());
    const fw::ScreenRect preview = refs.preview->getComponent<fw::UiRect>()->screenRect();
    const pm::platform::Image frame = game.render->lastFrame();
    auto at = [&](float u, float v) {  // u from the left, v from the top of the preview
        return game.colourAt(
            frame, {preview.min.x + u * preview.size().x, preview.max.y - v * preview.size().y});
    };
    const auto& level = *game.level();
    const glm::vec4 f = level.foundationColors.at(std::size_t(level.colorIndex));
    const glm::vec3 background = glm::clamp(
        glm::vec3(f) * ((f.r + f.g + f.b) / 3.0f + 0.1f) / ((f.r + f.g + f.b) / 3.0f), 0.0f, 1.0f);
    EXPECT_LT(glm::length(at(0.2f, 0.2f) - glm::vec3(220, 40, 40) / 255.0f), 0.05f);
    for (const glm::vec2 uv : {glm::vec2(0.8f, 0.2f), glm::vec2(0.2f, 0.8f), glm::vec2(0.8f, 0.8f)})
        EXPECT_LT(glm::length(at(uv.x, uv.y) - background), 0.05f) << uv.x << ", " << uv.y;
}
