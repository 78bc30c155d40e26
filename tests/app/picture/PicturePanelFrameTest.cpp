// The picture panel drawn in a real window, as the player sees it: a photo dropped on the
// window is previewed as its 15 x 15 result, the right way up and round, with the
// background in the level's foundation colour.
#include <gtest/gtest.h>

#include <cstdlib>

#include <stb/stb_image_write.h>

#include "content/GameContent.h"
#include "framework/audio/AudioSystem.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/render/RenderSystem.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiSystem.h"
#include "level/LevelFeature.h"
#include "picture/PictureInbox.h"
#include "picture/PicturePanelFeature.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/TempDir.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"

namespace fw = pm::framework;

namespace {

struct Game {
    Game() {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = std::make_unique<pm::platform::Window>();
        engine = std::make_unique<fw::Engine>();
        engine->provide<pm::platform::PreferenceStore>(&store);
        engine->provide<GAME::Picture::PictureInbox>(&inbox);
        const glm::ivec2 size = window->drawableSize();
        input = std::make_unique<fw::InputSystem>(*engine, size.x, size.y);
        physics = std::make_unique<fw::PhysicsSystem>(*engine);
        ui = std::make_unique<fw::UiSystem>(*engine, input->pointer());
        tweens = std::make_unique<fw::Tweens>(*engine);
        audio = std::make_unique<fw::AudioSystem>(*engine, false);
        render = std::make_unique<fw::RenderSystem>(*engine, *window);
        engine->provide<fw::InputSystem>(input.get());
        engine->provide<fw::PhysicsSystem>(physics.get());
        engine->provide<fw::UiSystem>(ui.get());
        engine->provide<fw::Tweens>(tweens.get());
        engine->provide<fw::AudioSystem>(audio.get());
        engine->provide<pm::platform::Haptics>(&haptics);
        engine->provide<fw::RenderSystem>(render.get());
        for (fw::EngineSystem* s : std::initializer_list<fw::EngineSystem*>{
                 input.get(), physics.get(), ui.get(), tweens.get(), audio.get(), render.get()})
            engine->addSystem(*s);
        GAME::Content::registerScenes(*engine, GAME::Content::assetsDirectory());
        engine->loadScene("Preload");
    }
    ~Game() { engine.reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            input->pointer().beginFrame();
            engine->frame(1.0f / 60.0f);
        }
    }
    void tap(glm::vec2 at) {
        input->pointer().beginFrame();
        input->pointer().press(at.x, at.y);
        engine->frame(1.0f / 60.0f);
        input->pointer().beginFrame();
        input->pointer().release(at.x, at.y);
        engine->frame(1.0f / 60.0f);
    }
    glm::vec3 pixel(const pm::platform::Image& frame, glm::vec2 screen) const {
        const auto& p = frame.at(int(screen.x), frame.height - 1 - int(screen.y));
        return glm::vec3(p.r, p.g, p.b) / 255.0f;
    }

    pm::platform::MemoryPreferenceStore store;
    GAME::Picture::PictureInbox inbox;
    pm::platform::NullHaptics haptics;
    std::unique_ptr<pm::platform::Window> window;
    std::unique_ptr<fw::Engine> engine;
    std::unique_ptr<fw::InputSystem> input;
    std::unique_ptr<fw::PhysicsSystem> physics;
    std::unique_ptr<fw::UiSystem> ui;
    std::unique_ptr<fw::Tweens> tweens;
    std::unique_ptr<fw::AudioSystem> audio;
    std::unique_ptr<fw::RenderSystem> render;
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
        return game.pixel(
            frame, {preview.min.x + u * preview.size().x, preview.max.y - v * preview.size().y});
    };
    const auto& level = *game.engine->find<GAME::Level::LevelFeature>();
    const glm::vec4 f = level.foundationColors.at(std::size_t(level.colorIndex));
    const glm::vec3 background = glm::clamp(
        glm::vec3(f) * ((f.r + f.g + f.b) / 3.0f + 0.1f) / ((f.r + f.g + f.b) / 3.0f), 0.0f, 1.0f);
    EXPECT_LT(glm::length(at(0.2f, 0.2f) - glm::vec3(220, 40, 40) / 255.0f), 0.05f);
    for (const glm::vec2 uv : {glm::vec2(0.8f, 0.2f), glm::vec2(0.2f, 0.8f), glm::vec2(0.8f, 0.8f)})
        EXPECT_LT(glm::length(at(uv.x, uv.y) - background), 0.05f) << uv.x << ", " << uv.y;
}
