// A picture of the player's own in the authored game: it comes on a card, becomes the grid
// the right way round and changes no draw of the level; the restart button carries it on, a
// win lets it go in the same write as the next level, and a reset keeps the recent pictures.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "ContentPlayScene.h"
#include "framework/render/MeshRenderer.h"
#include "level/LevelFeature.h"
#include "picture/PictureChoice.h"
#include "picture/PictureText.h"
#include "screens/MainScreenFeature.h"
#include "support/SyntheticPictures.h"

using namespace pm::testing;
using GAME::Picture::PictureKeys;
using GAME::Picture::PlayerPicture;
using GAME::Picture::Srgb8;

namespace {

// Quadrants red, green / blue, yellow: no two corners alike, so a turn or a mirror shows.
PlayerPicture quadrants() {
    const Pixels p = Pixels::paint(30, 30, 3, [](int x, int y) {
        const Srgb8 c = y < 15 ? (x < 15 ? Srgb8{220, 40, 40} : Srgb8{40, 180, 60})
                               : (x < 15 ? Srgb8{40, 60, 200} : Srgb8{240, 200, 30});
        return rgb(c);
    });
    return GAME::Picture::reducePicture(p.view(), GAME::Picture::Orientation::upright);
}

// Hears the writes that go together.
class RecordingStore final : public pm::platform::PreferenceStore {
  public:
    std::optional<pm::platform::PreferenceValue> find(std::string_view key) const override {
        return inner.find(key);
    }
    void write(std::string_view key, const pm::platform::PreferenceValue& value) override {
        inner.write(key, value);
    }
    void erase(std::string_view key) override { inner.erase(key); }
    void eraseAll() override { inner.eraseAll(); }
    void writeAll(std::span<const pm::platform::PreferenceChange> changes) override {
        batches.emplace_back(changes.begin(), changes.end());
        inner.writeAll(changes);
    }
    std::vector<std::pair<std::string, pm::platform::PreferenceValue>> all() const override {
        return inner.all();
    }

    pm::platform::MemoryPreferenceStore inner;
    std::vector<std::vector<pm::platform::PreferenceChange>> batches;
};

class PlayerPictureLevelTest : public ContentPlayScene {
  protected:
    PlayerPictureLevelTest() { engine.provide<pm::platform::PreferenceStore>(&recording); }

    GAME::Level::ThrowObjectRefs& objectOnTheTray() {
        GAME::Level::LevelFeature& hub = level();
        EXPECT_TRUE(runUntil([&] { return !hub.objectsToThrow.empty(); }, 120));
        frame();
        return *hub.objectsToThrow.front();
    }
    // What the level was built from and the generator's next draw after the tray's.
    struct Draws {
        int colorIndex, knife, pastaIndex, next;
        bool operator==(const Draws&) const = default;
    };
    Draws draws() {
        GAME::Level::LevelFeature& hub = level();
        objectOnTheTray();
        return {hub.colorIndex, static_cast<int>(hub.currentKnifeType), hub.pastaIndex,
                engine.random().rangeInt(0, 1 << 30)};
    }
    GAME::MainScreen::MainScreenRefs& screen() {
        return *engine.find<GAME::MainScreen::MainScreenFeature>()->mainScreen;
    }

    RecordingStore recording;
};

}  // namespace

TEST_F(PlayerPictureLevelTest, AChosenPictureComesOnACardAndIsTheGridTheRightWayRound) {
    const PlayerPicture picture = quadrants();
    GAME::Picture::choosePicture(recording, picture);
    start();
    GAME::Level::ThrowObjectRefs& card = objectOnTheTray();
    GAME::Level::LevelFeature& hub = level();
    EXPECT_EQ(card.sceneObject().name(), "PictureCard");
    ASSERT_NE(hub.playerPhotoTexture, nullptr);
    bool faceShowsThePhoto = false;
    for (auto* renderer : card.sceneObject().getComponentsInChildren<pm::framework::MeshRenderer>())
        faceShowsThePhoto |= renderer->material().texture == hub.playerPhotoTexture;
    EXPECT_TRUE(faceShowsThePhoto);

    // The main view shows texture column j at the picture's column 14 - j, and texture row r
    // (from the bottom) at its row 14 - r (from the top), as it shows the game's own.
    ASSERT_EQ(hub.currentPastaTexture, hub.playerPastaTexture);
    const auto& texture = *hub.currentPastaTexture;
    for (int r = 0; r < 15; ++r)
        for (int j = 0; j < 15; ++j) {
            const Srgb8 want = picture.cell(14 - j, 14 - r);
            const glm::vec4 got = texture.getPixel(j, r) * 255.0f;
            ASSERT_EQ(glm::ivec3(glm::round(glm::vec3(got))), glm::ivec3(want.r, want.g, want.b))
                << "row " << r << " column " << j;
        }
}

TEST_F(PlayerPictureLevelTest, APictureChangesNoDrawOfTheLevel) {
    start();  // the first run: no theme before it
    const Draws own = draws();
    EXPECT_EQ(level().playerPastaTexture, nullptr);

    // The same level from the same stored state, with a picture chosen.
    recording.setInt("LastColorIndex", -1);
    GAME::Picture::choosePicture(recording, quadrants());
    engine.loadScene("Game");
    frame();
    EXPECT_EQ(draws(), own);
    EXPECT_NE(level().playerPastaTexture, nullptr);
}

TEST_F(PlayerPictureLevelTest, RestartCarriesThePictureOnAndAWinLetsItGoWithTheNextLevel) {
    GAME::Picture::choosePicture(recording, quadrants());
    start();
    objectOnTheTray();
    screen().restartButton->onPointerClick({});
    frame();
    frame();
    EXPECT_EQ(level().currentLevel, 2);
    EXPECT_NE(level().playerPastaTexture, nullptr);
    EXPECT_EQ(objectOnTheTray().sceneObject().name(), "PictureCard");

    recording.batches.clear();
    level().LevelComplete.raise();
    ASSERT_EQ(recording.batches.size(), 1u);
    const auto& win = recording.batches.front();
    ASSERT_EQ(win.size(), 2u);
    EXPECT_EQ(win[0].key, "CurrentLevel");
    EXPECT_EQ(win[0].value, pm::platform::PreferenceValue(3));
    EXPECT_EQ(win[1].key, PictureKeys::Chosen);
    EXPECT_FALSE(win[1].value.has_value());
    EXPECT_FALSE(recording.hasKey(PictureKeys::Chosen));
    EXPECT_EQ(GAME::Picture::recentPictures(recording).size(), 1u);

    // The next level is built with its own picture again.
    engine.loadScene("Game");
    frame();
    EXPECT_EQ(level().playerPastaTexture, nullptr);
    EXPECT_NE(objectOnTheTray().sceneObject().name(), "PictureCard");
}

TEST_F(PlayerPictureLevelTest, AResetKeepsTheRecentPicturesAndTheDiamondsAndForgetsTheChoice) {
    GAME::Picture::choosePicture(recording, quadrants());
    recording.setInt("Diamonds", 40);
    recording.setInt("CurrentLevel", 5);
    start();
    objectOnTheTray();
    screen().resetConfirmButton->onPointerClick({});
    frame();
    frame();
    EXPECT_EQ(level().currentLevel, 1);
    EXPECT_FALSE(recording.hasKey(PictureKeys::Chosen));
    EXPECT_EQ(recording.getInt("Diamonds"), 40);
    ASSERT_EQ(GAME::Picture::recentPictures(recording).size(), 1u);
    EXPECT_EQ(GAME::Picture::recentPictures(recording).front(), quadrants());
    EXPECT_EQ(level().playerPastaTexture, nullptr);
}
