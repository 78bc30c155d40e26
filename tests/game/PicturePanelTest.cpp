// The picture panel in the authored game, pressed through the real pointer path: the button
// before the first grab, a dropped file previewed and used for the same level, bad files
// refused with a message that fits, the recent pictures and the way back to the level's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ContentPlayScene.h"
#include "framework/ui/UiDrawItem.h"
#include "framework/ui/UiRect.h"
#include "picture/PictureChoice.h"
#include "picture/PictureInbox.h"
#include "picture/PicturePanelFeature.h"
#include "picture/PictureTextures.h"
#include "platform/core/TempDir.h"
#include "platform/render/FontMetrics.h"
#include "support/SyntheticPictures.h"

using namespace pm::testing;
using GAME::Picture::PictureKeys;
using GAME::Picture::PlayerPicture;
using GAME::Picture::Srgb8;

namespace {

namespace fw = pm::framework;
using Bytes = std::vector<std::uint8_t>;

Pixels flatPixels(Srgb8 c) {
    return Pixels::paint(8, 8, 3, [c](int, int) { return rgb(c); });
}
PlayerPicture flat(Srgb8 c) {
    return GAME::Picture::reducePicture(flatPixels(c).view(), GAME::Picture::Orientation::upright);
}

class PicturePanelTest : public ContentPlayScene {
  protected:
    PicturePanelTest() { engine.provide<GAME::Picture::PictureInbox>(&inbox); }

    void startLevel() {
        start();
        ASSERT_TRUE(runUntil([&] { return !level().objectsToThrow.empty(); }, 120));
    }
    GAME::Picture::PicturePanelFeature& feature() {
        return *engine.find<GAME::Picture::PicturePanelFeature>();
    }
    GAME::Picture::PicturePanelRefs& refs() { return *feature().refs; }
    void tap(const fw::Component& element) {
        const glm::vec2 at = element.getComponent<fw::UiRect>()->screenRect().center();
        press(at);
        release(at);
        frames(20);
    }
    std::filesystem::path write(const std::string& name, const Bytes& bytes) {
        const auto path = folder.path() / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    void drop(const std::filesystem::path& file) {
        inbox.deliverFile(file);
        frame();
        feature().finishReading();
        frames(20);
    }
    std::string said() {
        std::string all;
        for (auto& line : refs().messageLines)
            all += (all.empty() || line->text.empty() ? "" : " ") + line->text;
        return all;
    }
    // The texts of the panel lie inside their own rectangles, as the text renderer draws them.
    void expectMessageFits() {
        std::vector<fw::UiDrawItem> items;
        ui.collectDrawList(items);
        int lines = 0;
        for (const fw::UiDrawItem& item : items) {
            if (item.kind != fw::UiDrawItem::Kind::Text || item.text.empty()) continue;
            if (item.object->name().rfind("PictureMessage", 0) != 0) continue;
            const glm::vec2 size(font.measure(item.text, int(item.fontPixels + 0.5f)));
            EXPECT_LE(size.x, item.rect().size().x + 1.0f) << item.text;
            EXPECT_LE(size.y, item.rect().size().y + 1.0f) << item.text;
            ++lines;
        }
        EXPECT_GT(lines, 0);
    }
    struct Draws {
        int level, colorIndex, knife;
        bool operator==(const Draws&) const = default;
    };
    Draws draws() {
        return {level().currentLevel, level().colorIndex, int(level().currentKnifeType)};
    }

    GAME::Picture::PictureInbox inbox;
    pm::platform::testing::TempDir folder;
    pm::platform::FontMetrics font;
};

}  // namespace

TEST_F(PicturePanelTest, TheButtonOpensThePanelUntilTheFirstGrab) {
    startLevel();
    ASSERT_TRUE(refs().pictureButtonPanel->shown());
    tap(*refs().pictureButton);
    EXPECT_TRUE(refs().picturePanel->shown());
    EXPECT_EQ(refs().previewCaption->text, "NO PICTURE YET");
    EXPECT_FALSE(refs().useButton->interactable);
    EXPECT_TRUE(refs().dropHint->sceneObject().activeSelf());
    EXPECT_FALSE(refs().chooseButton->sceneObject().activeSelf());
    tap(*refs().cancelButton);
    EXPECT_FALSE(refs().picturePanel->sceneObject().activeSelf());

    // The first grab hides the button with the sound and vibration switches.
    level().LevelStarted.raise();
    frames(30);
    EXPECT_FALSE(refs().pictureButtonPanel->sceneObject().activeSelf());
    EXPECT_FALSE(refs().picturePanel->sceneObject().activeSelf());
    const auto stored = store.entries();
    drop(write("late.png", pngFile(flatPixels({200, 30, 30}))));
    EXPECT_FALSE(refs().picturePanel->sceneObject().activeSelf());
    EXPECT_TRUE(refs().notePanel->shown());
    EXPECT_NE(refs().noteText->text.find("before the first grab"), std::string::npos);
    EXPECT_EQ(store.entries(), stored);
}

TEST_F(PicturePanelTest, ADroppedPhotoIsPreviewedAndUsedForTheSameLevel) {
    store.setInt("CurrentLevel", 4);
    startLevel();
    const Draws before = draws();
    const Pixels photo = Pixels::paint(90, 60, 3, [](int, int y) {
        return rgb(y < 30 ? Srgb8{220, 40, 40} : Srgb8{40, 60, 200});
    });
    drop(write("halves.jpg", jpegFile(photo)));
    ASSERT_TRUE(refs().picturePanel->shown());
    ASSERT_NE(refs().preview->texture, nullptr);
    EXPECT_FALSE(refs().previewCaption->sceneObject().activeSelf());
    EXPECT_TRUE(refs().useButton->interactable);
    EXPECT_EQ(said(), "");
    // The preview is the result as the player will see it: red over blue.
    const auto& preview = *refs().preview->texture;
    EXPECT_GT(preview.getPixel(7, 14).r, 0.7f);
    EXPECT_GT(preview.getPixel(7, 0).b, 0.6f);

    tap(*refs().useButton);
    frames(2);
    const auto chosen = GAME::Picture::chosenPicture(store);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->palette.size(), 2u);
    EXPECT_EQ(GAME::Picture::recentPictures(store).size(), 1u);
    // Built again: the same level, theme and knife, now with the picture on a card.
    EXPECT_EQ(draws(), before);
    ASSERT_NE(level().playerPastaTexture, nullptr);
    ASSERT_TRUE(runUntil([&] { return !level().objectsToThrow.empty(); }, 120));
    EXPECT_EQ(level().objectsToThrow.front()->sceneObject().name(), "PictureCard");
}

TEST_F(PicturePanelTest, ABadFileIsRefusedWithAMessageThatFitsAndChangesNothing) {
    const PlayerPicture kept = flat({30, 160, 70});
    GAME::Picture::choosePicture(store, kept);
    startLevel();
    const auto stored = store.entries();
    const Bytes jpeg = jpegFile(flatPixels({200, 30, 30}));
    Bytes huge = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                  0,    0xEA, 0x60, 0,   0,    0xEA, 0x60, 8,    2, 0, 0, 0,  0,   0,   0,   0};
    struct Bad {
        std::filesystem::path file;
        const char* says;
    };
    const Bad bad[] = {
        {write("letter.png", Bytes{'D', 'e', 'a', 'r', ' ', 'A', 'n', 'n'}), "not a picture"},
        {write("cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)), "cut short"},
        {write("huge.png", huge), "60000 x 60000"},
        {folder.path() / "gone.bmp", "no such file"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.file.filename().string());
        drop(b.file);
        EXPECT_NE(said().find(b.says), std::string::npos) << said();
        expectMessageFits();
        // What the panel showed before stays: the level's chosen picture.
        EXPECT_EQ(refs().preview->texture != nullptr, true);
    }
    tap(*refs().cancelButton);
    EXPECT_EQ(store.entries(), stored);
    EXPECT_EQ(GAME::Picture::chosenPicture(store), kept);
}

TEST_F(PicturePanelTest, RecentPicturesAndTheLevelsOwnCanBeChosenAgain) {
    const PlayerPicture red = flat({200, 30, 30}), green = flat({30, 160, 70}),
                        blue = flat({40, 60, 200});
    for (const auto& p : {red, green, blue}) GAME::Picture::choosePicture(store, p);
    GAME::Picture::forgetChosenPicture(store);
    startLevel();
    const Draws before = draws();
    tap(*refs().pictureButton);
    EXPECT_FALSE(refs().ownPictureTile->sceneObject().activeSelf());  // no choice to undo
    int shown = 0;
    for (auto& tile : refs().recentTiles) shown += tile->sceneObject().activeSelf();
    EXPECT_EQ(shown, 3);
    tap(*refs().recentTiles[2]);  // the oldest: red
    ASSERT_NE(refs().preview->texture, nullptr);
    EXPECT_GT(refs().preview->texture->getPixel(0, 0).r, 0.7f);
    tap(*refs().useButton);
    frames(2);
    EXPECT_EQ(GAME::Picture::chosenPicture(store), red);
    EXPECT_EQ(GAME::Picture::recentPictures(store), (std::vector<PlayerPicture>{red, blue, green}));
    EXPECT_EQ(draws(), before);

    // Back to the level's own picture, the same level again.
    tap(*refs().pictureButton);
    ASSERT_TRUE(refs().ownPictureTile->sceneObject().activeSelf());
    tap(*refs().ownPictureTile);
    EXPECT_EQ(refs().previewCaption->text, "THE LEVEL'S OWN");
    tap(*refs().useButton);
    frames(2);
    EXPECT_FALSE(GAME::Picture::chosenPicture(store).has_value());
    EXPECT_EQ(level().playerPastaTexture, nullptr);
    EXPECT_EQ(draws(), before);
    EXPECT_EQ(GAME::Picture::recentPictures(store).size(), 3u);
}

TEST_F(PicturePanelTest, TheBrowsersPickerHandsOverPixelsOrSaysWhatWentWrong) {
    int opened = 0;
    inbox.openPicker = [&] { ++opened; };
    startLevel();
    tap(*refs().pictureButton);
    EXPECT_FALSE(refs().dropHint->sceneObject().activeSelf());
    ASSERT_TRUE(refs().chooseButton->sceneObject().activeSelf());
    tap(*refs().chooseButton);
    EXPECT_EQ(opened, 1);

    inbox.deliverFailure("The browser could not read this photo.");
    frames(2);
    EXPECT_EQ(said(), "The browser could not read this photo.");
    // The pixels the browser decoded, transparent at the top: laid on white.
    Bytes rgba(16 * 16 * 4);
    for (int i = 0; i < 16 * 16; ++i) {
        const bool top = i < 8 * 16;
        rgba[i * 4 + 0] = 40, rgba[i * 4 + 1] = 60, rgba[i * 4 + 2] = 200;
        rgba[i * 4 + 3] = top ? 0 : 255;
    }
    inbox.deliverPixels(16, 16, rgba);
    frames(2);
    ASSERT_NE(refs().preview->texture, nullptr);
    tap(*refs().useButton);
    frames(2);
    const auto chosen = GAME::Picture::chosenPicture(store);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->cell(3, 2), (Srgb8{255, 255, 255}));
    EXPECT_EQ(chosen->cell(3, 12), (Srgb8{40, 60, 200}));
}
