/*
 * Lays out everything for choosing a picture: an opening button among the play screen's elements,
 * a full-screen panel with preview, messages and tiles, and a small note. buildPicturePanel
 * creates the canvas and one PicturePanelRefs on it; pictureButton, picturePanel and note then
 * make their elements and store pointers to them in that shared object. PicturePanelFeature is
 * added last and is handed the filled refs. The panel and the note start inactive, while the
 * button starts shown.
 */
#include "content/screens/PicturePanelLayout.h"

#include "content/modules/Shop.h"
#include "content/screens/LevelCompleteLayout.h"
#include "content/screens/InterfaceColours.h"
#include "content/screens/UiKit.h"
#include "picture/PicturePanelFeature.h"
#include "picture/PicturePanelRefs.h"
#include "picture/PictureTileLogic.h"
#include "picture/PlayerPicture.h"

namespace GAME::Content {

using namespace Ui;

static_assert(kPicturePanelSortOrder > Modules::kShopSortOrder,
              "the picture panel lies over the shop button");
static_assert(kPicturePanelSortOrder <= kLevelCompleteSortOrder,
              "nothing lies over the level-complete screen");

namespace {


constexpr int kTiles = 8;
constexpr float kTileSize = 88.0f;
constexpr float kTileGap = 10.0f;

// A framed landscape: a sky with a sun over a hill.
void pictureIcon(fw::Engine& engine, fw::SceneObject& on) {
    // The frame is 66 x 56 and the sky 52 x 42, both centred, which leaves a white border of 7
    // units all round. These images are not raycast targets, so the round button beneath keeps the
    // touches.
    image(element(engine, on, "PictureFrame", {{0.5f, 0.5f}, {0.0f, 0.0f}, {66.0f, 56.0f}}), kWhite,
          fw::ImageShape::RoundedRectangle)
        .cornerRadius = 8.0f;
    image(element(engine, on, "PictureSky", {{0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 42.0f}}), kSwitchBlue);
    image(element(engine, on, "PictureSun", {{0.5f, 0.5f}, {12.0f, 8.0f}, {14.0f, 14.0f}}), kWhite,
          fw::ImageShape::Circle);
    text(engine, on, "PictureHill", "\u25B2", 30.0f, kWhite,
         {{0.5f, 0.5f}, {-8.0f, -4.0f}, {40.0f, 40.0f}});
}

// A pill button with a word, as the panel's answers are.
fw::Button& answer(fw::Engine& engine, fw::SceneObject& card, const std::string& name,
                   const std::string& word, const glm::vec2& at, const glm::vec4& color) {
    auto& b = button(engine, card, name, word, {{0.5f, 0.0f}, at, {380.0f, 120.0f}}, color,
                     fw::ImageShape::RoundedRectangle);
    // Half the height of 120, which makes the ends half circles. button() puts the Image on the
    // button's own object, so getComponent finds it here.
    b.getComponent<fw::Image>()->cornerRadius = 60.0f;
    return b;
}

// The button hangs in the play screen's view, but its pointers go into the refs on the panel's
// canvas. The 180 x 170 panel holds the 120 high button against its top edge and the 40 high
// caption against its bottom edge, leaving 10 between them.
void pictureButton(fw::Engine& engine, fw::SceneObject& view,
                   GAME::Picture::PicturePanelRefs& refs) {
    auto& p = panel(engine, view, "PictureButtonPanel",
                    {{1.0f, 1.0f}, {-130.0f, -570.0f}, {180.0f, 170.0f}}, true);
    refs.pictureButtonPanel = &p;
    auto& b = button(engine, p.sceneObject(), "PictureButton", "",
                     {{0.5f, 1.0f}, {0.0f, 0.0f}, {120.0f, 120.0f}, {0.5f, 1.0f}}, kSwitchBlue);
    pictureIcon(engine, b.sceneObject());
    refs.pictureButton = &b;
    auto& plate = element(engine, p.sceneObject(), "PictureButtonCaption",
                          {{0.5f, 0.0f}, {0.0f, 0.0f}, {180.0f, 40.0f}, {0.5f, 0.0f}});
    image(plate, kCream, fw::ImageShape::RoundedRectangle).cornerRadius = 20.0f;
    text(engine, plate, "PictureButtonCaptionText", "PICTURE", 26.0f, kInk, fill());
}

void recentRow(fw::Engine& engine, fw::SceneObject& card, GAME::Picture::PicturePanelRefs& refs) {
    refs.recentTitle = &text(engine, card, "PictureRecentTitle", "RECENT", 34.0f, kInk,
                             {{0.5f, 1.0f}, {0.0f, -1130.0f}, {400.0f, 50.0f}});
    // The level's own picture first, then the recent ones, the newest first.
    const float width = (kTiles + 1) * kTileSize + kTiles * kTileGap;
    // Centre of a slot, measured from the card's middle. The row is 9 * 88 + 8 * 10 = 872 wide, so
    // slot 0 lies at -436 + 44 = -392, each next one 98 further and slot 8 at 392, which leaves 44
    // to either edge of the 960 wide card.
    auto x = [&](int slot) { return -width / 2 + kTileSize / 2 + slot * (kTileSize + kTileGap); };
    auto& own = button(engine, card, "PictureOwnTile", "OWN",
                       {{0.5f, 1.0f}, {x(0), -1220.0f}, glm::vec2(kTileSize)}, kSmallButton,
                       fw::ImageShape::RoundedRectangle);
    own.getComponent<fw::Image>()->cornerRadius = 12.0f;
    refs.ownPictureTile = &own;
    for (int k = 0; k < kTiles; ++k) {
        auto& tile = button(engine, card, "PictureRecentTile" + std::to_string(k), "",
                            {{0.5f, 1.0f}, {x(k + 1), -1220.0f}, glm::vec2(kTileSize)}, kWhite,
                            fw::ImageShape::Rectangle);
        // The index counts the recent tiles from 0 and equals the position in recentTiles, though
        // the tile stands in slot k + 1, because the own tile takes slot 0.
        tile.sceneObject().addComponent<GAME::Picture::PictureTileLogic>().index = k;
        refs.recentTiles.emplace_back(&tile);
    }
}

void picturePanel(fw::Engine& engine, fw::SceneObject& root,
                  GAME::Picture::PicturePanelRefs& refs) {
    auto& p = panel(engine, root, "PicturePanel", fill());
    p.hiddenScale = 1.0f;
    // The backdrop is a raycast target, so touches beside the card land on it and not on the
    // screens below.
    image(p.sceneObject(), kBackdrop, fw::ImageShape::Rectangle, true);
    refs.picturePanel = &p;
    auto& card = element(engine, p.sceneObject(), "PictureCard",
                         {{0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1560.0f}});
    image(card, kCream, fw::ImageShape::RoundedRectangle).cornerRadius = 48.0f;
    text(engine, card, "PictureTitle", "YOUR PICTURE", 72.0f, kInk,
         {{0.5f, 1.0f}, {0.0f, -95.0f}, {800.0f, 100.0f}});

    // The preview: 15 x 15 cells of 40 units, on a dark frame.
    constexpr float side = GAME::Picture::PlayerPicture::kCells * 40.0f;
    auto& frame =
        element(engine, card, "PicturePreviewFrame",
                {{0.5f, 1.0f}, {0.0f, -180.0f}, {side + 24.0f, side + 24.0f}, {0.5f, 1.0f}});
    image(frame, kSlate, fw::ImageShape::RoundedRectangle).cornerRadius = 16.0f;
    auto& preview =
        element(engine, frame, "PicturePreview", {{0.5f, 0.5f}, {0.0f, 0.0f}, {side, side}});
    refs.preview = &image(preview, kLilac);
    refs.previewCaption =
        &text(engine, preview, "PicturePreviewCaption", "NO PICTURE YET", 48.0f, kInk, fill());

    // The centres lie at -860, -910 and -960 and each line is 50 high, so they touch without
    // overlapping and end at -985, just where the choose button's top edge is.
    for (int k = 0; k < 3; ++k) {
        refs.messageLines.emplace_back(
            &text(engine, card, "PictureMessage" + std::to_string(k), "", 38.0f, kInk,
                  {{0.5f, 1.0f}, {0.0f, -860.0f - 50.0f * k}, {880.0f, 50.0f}}));
    }
    refs.dropHint = &text(engine, card, "PictureDropHint", "Drop an image file on this window",
                          38.0f, kSwitchBlue, {{0.5f, 1.0f}, {0.0f, -1040.0f}, {880.0f, 60.0f}});
    auto& choose = button(engine, card, "PictureChooseButton", "CHOOSE A PHOTO",
                          {{0.5f, 1.0f}, {0.0f, -1040.0f}, {600.0f, 110.0f}}, kSwitchBlue,
                          fw::ImageShape::RoundedRectangle);
    choose.getComponent<fw::Image>()->cornerRadius = 55.0f;
    refs.chooseButton = &choose;
    recentRow(engine, card, refs);

    // The answers are measured from the card's bottom edge; 380 wide at -210 and 210, they leave
    // 40 between them.
    refs.cancelButton =
        &answer(engine, card, "PictureCancelButton", "CANCEL", {-210.0f, 110.0f}, kSmallButton);
    refs.useButton = &answer(engine, card, "PictureUseButton", "USE IT", {210.0f, 110.0f}, kGo);
}

// A sibling of the picture panel and not its child, so it can show while that panel is inactive.
void note(fw::Engine& engine, fw::SceneObject& root, GAME::Picture::PicturePanelRefs& refs) {
    auto& p =
        panel(engine, root, "PictureNotePanel", {{0.5f, 0.5f}, {0.0f, 0.0f}, {980.0f, 110.0f}});
    image(p.sceneObject(), kCream, fw::ImageShape::RoundedRectangle).cornerRadius = 55.0f;
    refs.notePanel = &p;
    refs.noteText = &text(engine, p.sceneObject(), "PictureNoteText", "", 36.0f, kInk, fill());
}

}  // namespace

fw::SceneObject& buildPicturePanel(fw::Engine& engine, fw::SceneObject& mainScreenView) {
    // Opened before the first object is made and held until the return, so the refs and the
    // feature's pointer to them are filled within it.
    fw::Engine::ConstructionScope scope(engine);
    auto& root = screenCanvas(engine, "PicturePanelCanvas", kPicturePanelSortOrder);
    auto& refs = root.addComponent<GAME::Picture::PicturePanelRefs>();
    pictureButton(engine, mainScreenView, refs);
    picturePanel(engine, root, refs);
    note(engine, root, refs);
    root.addComponent<GAME::Picture::PicturePanelFeature>().refs = &refs;
    return root;
}

}  // namespace GAME::Content
