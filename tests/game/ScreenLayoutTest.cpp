// The screens as the game builds them, at the shapes of today's phones from 9:16 to 9:21 and
// in a landscape window: every text the player can see lies inside the screen and inside its
// panel; the level-complete screen lies over everything and only its button answers; the
// throwing hint never covers the object, and the thrown object stays under the top bar.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentPlayScene.h"
#include "framework/audio/AudioSource.h"
#include "framework/physics/Collider.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/UiDrawItem.h"
#include "framework/ui/UiRect.h"
#include "platform/render/FontMetrics.h"
#include "screens/LevelCompleteViewFeature.h"
#include "screens/MainScreenFeature.h"

namespace pm::testing {
namespace {

namespace fw = pm::framework;
using GAME::Level::LevelFeature;

// A window size in pixels, the parameter each layout test runs with.
struct WindowShape {
    int width;
    int height;
};

// Gives test names such as 540x960; only letters, digits and underscores may appear in them.
std::string shapeName(const ::testing::TestParamInfo<WindowShape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool overlaps(const fw::ScreenRect& a, const fw::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The slack allows for rounding to pixels: by default a box may stick out by 1 pixel on each side,
// so 0.5 passes and 1.5 fails.
bool inside(const fw::ScreenRect& inner, const fw::ScreenRect& outer, float slack = 1.0f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
float luminance(glm::vec3 c) {
    // Turns an sRGB channel into linear light: a straight line for dark values, a power curve
    // above. The weights below add up to 1, so white has luminance 1 and black 0.
    auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float contrast(glm::vec3 a, glm::vec3 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Plays the real game in a window of the given shape and measures what it would draw. The helpers
// read the draw list, find elements by name, tap them, and project objects of the scene into the
// same pixel space as the interface.
class ScreenLayoutTest : public ContentPlayScene,
                         public ::testing::WithParamInterface<WindowShape> {
  protected:
    // The size is set on construction, so it is in place before a test calls start().
    ScreenLayoutTest() { input.pointer().setScreenSize(GetParam().width, GetParam().height); }

    // The origin is the bottom-left corner and y grows upwards, so the top of a rectangle is its
    // max.y.
    fw::ScreenRect screen() const {
        return {{0.0f, 0.0f},
                {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
    }
    // The items come in drawing order, later ones over earlier ones, which the complete-screen
    // test relies on.
    std::vector<fw::UiDrawItem> drawList() {
        std::vector<fw::UiDrawItem> items;
        ui.collectDrawList(items);
        return items;
    }
    // Where the text renderer puts the text's pixels.
    fw::ScreenRect textBox(const fw::UiDrawItem& item) {
        // The font size is rounded to the nearest whole pixel and kept at 1 or more: 31.6 measures
        // as 32, 0.2 as 1.
        const glm::vec2 size(
            font.measure(item.text, std::max(1, static_cast<int>(item.fontPixels + 0.5f))));
        const float ax = item.align == fw::TextAlign::Left    ? 0.0f
                         : item.align == fw::TextAlign::Right ? 1.0f
                                                              : 0.5f;
        // The same fraction places the anchor in the item and the text around the anchor. For an
        // item from x 100 to 300 and a text 80 wide, left gives 100 to 180, centre 160 to 240 and
        // right 220 to 300. Vertically the text is always centred.
        const glm::vec2 anchor = item.corner + glm::vec2(item.size.x * ax, item.size.y * 0.5f);
        const glm::vec2 min = anchor - glm::vec2(ax, 0.5f) * size;
        return {min, min + size};
    }
    // The nearest element above this one that draws a plate, a button or a card.
    static const fw::SceneObject* plateOf(const fw::SceneObject& object) {
        // Starts at the parent, so an image on the element itself does not count. Nearly
        // transparent images are passed over, and null means that no plate surrounds the element.
        for (const fw::SceneObject* o = object.parent(); o; o = o->parent()) {
            const auto* image = o->getComponent<fw::Image>();
            if (image && image->color.a > 0.1f) return o;
        }
        return nullptr;
    }
    // Every text on the screen now lies inside the screen, its own rectangle and its plate.
    int checkTexts(const std::string& moment) {
        SCOPED_TRACE(moment);
        int checked = 0;
        for (const fw::UiDrawItem& item : drawList()) {
            // Empty and fully transparent texts cannot be seen, so they are neither checked nor
            // counted.
            if (item.kind != fw::UiDrawItem::Kind::Text || item.text.empty() ||
                item.color.a <= 0.0f)
                continue;
            SCOPED_TRACE(item.object->name() + " \"" + item.text + "\"");
            const fw::ScreenRect box = textBox(item);
            EXPECT_TRUE(inside(box, screen()));
            // A turned label only has to stay on the screen.
            if (item.rotationDegrees == 0.0f) {
                EXPECT_TRUE(inside(box, item.rect()))
                    << box.size().x << " x " << box.size().y << " in " << item.rect().size().x
                    << " x " << item.rect().size().y;
                // A text without a plate is held only to the screen and its own rectangle.
                if (const fw::SceneObject* plate = plateOf(*item.object)) {
                    EXPECT_TRUE(inside(box, plate->getComponent<fw::UiRect>()->screenRect()))
                        << plate->name();
                }
            }
            ++checked;
        }
        // Callers compare the count with a minimum, because a screen without texts would otherwise
        // pass every check.
        return checked;
    }
    // Any element of the screens by name, shown or hidden.
    static fw::SceneObject* search(fw::SceneObject& root, const std::string& name) {
        // Depth first, so if several elements share a name the first one met on the way down wins.
        if (root.name() == name) return &root;
        for (const auto& child : root.children())
            if (fw::SceneObject* found = search(*child, name)) return found;
        return nullptr;
    }
    fw::SceneObject& named(const std::string& name) {
        for (fw::Canvas* canvas : engine.findAll<fw::Canvas>())
            if (fw::SceneObject* found = search(canvas->sceneObject(), name)) return *found;
        // Records the failure but still returns an existing element, so the reference is valid and
        // the test can go on to report more. This needs a canvas with at least one child.
        ADD_FAILURE() << "no element " << name;
        return *engine.findAll<fw::Canvas>().front()->sceneObject().children().front();
    }
    glm::vec2 centreOf(const std::string& name) {
        return named(name).getComponent<fw::UiRect>()->screenRect().center();
    }
    void tap(glm::vec2 at) {
        press(at);
        release(at);
        // Gives the button's action and any fade time to run before the caller looks at the
        // result.
        frames(20);
    }
    // Looks the feature up anew on each call, so it needs a scene that start() has built.
    GAME::MainScreen::MainScreenRefs& mainRefs() {
        return *engine.find<GAME::MainScreen::MainScreenFeature>()->mainScreen;
    }
    GAME::LevelCompleteView::LevelCompleteViewRefs& completeRefs() {
        return *engine.find<GAME::LevelCompleteView::LevelCompleteViewFeature>()->levelComplete;
    }
    fw::ScreenRect objectOnScreen(const fw::SceneObject& object) {
        const fw::Bounds bounds = object.getComponent<fw::Collider>()->bounds();
        // Starts inside out, so the first projected corner sets both ends.
        fw::ScreenRect rect{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the number choose the side on each axis: corner 5, binary 101, is
            // +x, -y, +z.
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                 (corner & 4) ? 1.0f : -1.0f);
            // Projecting all eight corners encloses the whole collider box, so the rectangle can
            // be larger than the visible object but does not cut any of the box off.
            const glm::vec2 at = screenOf(bounds.center + sign * bounds.extents);
            rect.min = glm::min(rect.min, at);
            rect.max = glm::max(rect.max, at);
        }
        return rect;
    }
    // The lowest edge of the level label and the progress bar.
    float topBarBottom() {
        // With y growing upwards, the lower of the two bottom edges is the smaller min.y.
        return std::min(
            mainRefs().levelNumberPanel->getComponent<fw::UiRect>()->screenRect().min.y,
            mainRefs().progressBarPanel->getComponent<fw::UiRect>()->screenRect().min.y);
    }

    platform::FontMetrics font;
};

TEST_P(ScreenLayoutTest, EveryTextFitsItsPanelAndTheScreenThroughALevel) {
    start();
    ASSERT_TRUE(runUntil([&] { return !level().objectsToThrow.empty(); }, 120));
    frames(120);
    EXPECT_GT(checkTexts("throwing"), 5);

    // The longest level label the game writes in years of play.
    mainRefs().levelNumberText->text = "Level 1000";
    // No frame is run between writing the label and reading the draw list, so the game has no turn
    // in which to write its own text back.
    checkTexts("a high level");

    tap(mainRefs().resetLevelButton->getComponent<fw::UiRect>()->screenRect().center());
    ASSERT_TRUE(mainRefs().resetConfirmPanel->shown());
    EXPECT_GT(checkTexts("asking before reset"), 3);
    tap(mainRefs().resetCancelButton->getComponent<fw::UiRect>()->screenRect().center());
    // The object itself must be inactive again, and the panel has to be gone before the shop
    // button is tapped below.
    EXPECT_FALSE(mainRefs().resetConfirmPanel->sceneObject().activeSelf());

    tap(centreOf("ShopButton"));
    ASSERT_TRUE(named("ShopView").activeSelf());
    EXPECT_GT(checkTexts("the shop"), 2);
    tap(centreOf("CloseButton"));
    EXPECT_FALSE(named("ShopView").activeSelf());

    // Every cutting hint the game chooses between, on its own.
    auto& refs = mainRefs();
    for (auto* hand : {refs.handHold.get(), refs.handSlideHorizontal.get(),
                       refs.handSlideVertical.get(), refs.handDiagonal.get()}) {
        // Four hands with two hints make eight combinations. Only the hand is hidden after each
        // one; the text panel stays shown for the next.
        for (const char* hint : {"HOLD TO CUT", "SLIDE TO CUT"}) {
            refs.controlTypeText->text = hint;
            hand->show();
            refs.controlTypeTextPanel->show();
            frames(20);
            // The hand's name and the hint go into the trace, so a failure tells which combination
            // it belongs to.
            EXPECT_GT(checkTexts(hand->sceneObject().name() + " " + hint), 0);
            hand->hide();
            frames(20);
        }
    }
}

TEST_P(ScreenLayoutTest, TheCompleteScreenLiesOverEverythingAndOnlyItsButtonAnswers) {
    start();
    ASSERT_TRUE(runUntil([&] { return !level().objectsToThrow.empty(); }, 120));
    frames(30);
    // Raises the event directly instead of playing the level to its end.
    level().LevelComplete.raise();
    auto& complete = completeRefs();
    ASSERT_TRUE(runUntil(
        [&] {
            // Being shown is not enough, as the panel may still be fading in; the wait ends once
            // it is fully visible.
            return complete.nextLevelButtonPanel->shown() &&
                   complete.nextLevelButtonPanel->visibility() >= 1.0f;
        },
        400));
    frames(30);
    checkTexts("level complete");

    // The title fits with a margin of at least a twentieth of the width on each side.
    const auto items = drawList();
    const fw::Canvas* completeCanvas = complete.getComponent<fw::Canvas>();
    const fw::SceneObject& title = complete.levelCompleteTextPanel->sceneObject();
    const fw::SceneObject& button = complete.nextLevelButton->sceneObject();
    const fw::ScreenRect titleRect = title.getComponent<fw::UiRect>()->screenRect();
    const fw::ScreenRect buttonRect = button.getComponent<fw::UiRect>()->screenRect();
    for (const fw::UiDrawItem& item : items) {
        if (item.kind == fw::UiDrawItem::Kind::Text && item.text == "LEVEL COMPLETE") {
            const fw::ScreenRect box = textBox(item);
            const float margin = std::min(box.min.x, screen().max.x - box.max.x);
            // At a width of 540 this asks for at least 27 pixels on each side, at 1280 for 64.
            EXPECT_GE(margin, screen().max.x / 20.0f);
            std::printf("[ figure ] %dx%d: title %.0f px of %d wide, margin %.0f px\n",
                        GetParam().width, GetParam().height, box.size().x, GetParam().width,
                        margin);
        }
    }

    // Nothing of another canvas is drawn after (over) the title or the button where they are.
    const auto within = [](const fw::SceneObject* o, const fw::SceneObject& root) {
        // The walk starts at the element itself, so the root counts as being within itself.
        for (; o; o = o->parent())
            if (o == &root) return true;
        return false;
    };
    // The size of the list stands for not found. Taking the minimum keeps the first item of the
    // title and of the button.
    std::size_t titleAt = items.size(), buttonAt = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (within(items[i].object, title)) titleAt = std::min(titleAt, i);
        if (within(items[i].object, button)) buttonAt = std::min(buttonAt, i);
    }
    ASSERT_LT(titleAt, items.size());
    ASSERT_LT(buttonAt, items.size()) << [&] {
        std::string names;
        for (const auto& item : items) names += item.object->name() + " ";
        return names;
    }();
    // An item counts against the title or the button only if it is drawn after that one. With the
    // title at 10 and the button at 14, item 12 is compared with the title alone.
    for (std::size_t i = std::min(titleAt, buttonAt) + 1; i < items.size(); ++i) {
        const fw::UiDrawItem& item = items[i];
        const bool ours = item.object->getComponent<fw::UiRect>()->canvas() == completeCanvas;
        // The screen's own canvas may draw over its parts, and a fully transparent item hides
        // nothing.
        if (ours || item.color.a <= 0.0f) continue;
        EXPECT_FALSE(i > titleAt && overlaps(item.rect(), titleRect)) << item.object->name();
        EXPECT_FALSE(i > buttonAt && overlaps(item.rect(), buttonRect)) << item.object->name();
    }

    // The title reads on its plate over every colour theme.
    const glm::vec4 plateColour = named("LevelCompletePlate").getComponent<fw::Image>()->color;
    const glm::vec4 back = named("BlackBackPanel").getComponent<fw::Image>()->color;
    glm::vec3 titleColour{0.0f};
    for (const fw::UiDrawItem& item : items)
        if (item.kind == fw::UiDrawItem::Kind::Text && item.text == "LEVEL COMPLETE")
            titleColour = glm::vec3(item.color);
    for (std::size_t theme = 0; theme < level().backColors.size(); ++theme) {
        // Blends in the order of the layers: the back panel over the theme colour, then the plate
        // over that. The result is the colour the title is seen against.
        const glm::vec3 dimmed =
            glm::mix(glm::vec3(level().backColors[theme]), glm::vec3(back), back.a);
        const glm::vec3 under = glm::mix(dimmed, glm::vec3(plateColour), plateColour.a);
        const float ratio = contrast(titleColour, under);
        // 3:1 is the accessibility guidelines' minimum for large text.
        EXPECT_GE(ratio, 3.0f) << "theme " << theme;
        // The colours do not depend on the window shape, so the figures are printed for one shape
        // only.
        if (GetParam().height == 960)
            std::printf("[ figure ] theme %zu: title contrast %.1f:1\n", theme, ratio);
    }

    // A press anywhere but the button changes nothing.
    auto* hub = &level();
    // What a stray press could change is noted here and compared after the presses; a volume of -1
    // stands for no music playing.
    const auto stored = store.entries();
    const float music = hub->currentMusic ? hub->currentMusic->volume() : -1.0f;
    const int sounds = hub->sounds, vibrations = hub->vibrations;
    // A border of 4 pixels around the button keeps the grid from pressing its edge.
    const fw::ScreenRect keepOff{buttonRect.min - glm::vec2(4.0f),
                                 buttonRect.max + glm::vec2(4.0f)};
    int presses = 0;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 7; ++column) {
            // Presses the centres of a grid of 7 by 12 cells, 84 points in all; at a width of 540
            // the first column lies at about 39 pixels.
            const glm::vec2 at((column + 0.5f) / 7.0f * screen().max.x,
                               (row + 0.5f) / 12.0f * screen().max.y);
            if (keepOff.contains(at)) continue;
            press(at);
            release(at);
            ++presses;
        }
    }
    // Corners and edges, where the small buttons were.
    for (const glm::vec2 at :
         {glm::vec2(4.0f, 4.0f), glm::vec2(screen().max.x - 4.0f, screen().max.y - 4.0f),
          glm::vec2(4.0f, screen().max.y - 4.0f), glm::vec2(screen().max.x - 4.0f, 4.0f),
          centreOf("ShopButton"), centreOf("ResetLevelButton"), centreOf("RestartButton"),
          centreOf("MusicToggleButton")}) {
        press(at);
        release(at);
        ++presses;
    }
    frames(30);
    // The grid and the 8 extra points make 92 presses at most, so this fails if the button's
    // rectangle swallowed more than 21 grid points.
    EXPECT_GT(presses, 70);
    // Must come before the reads through hub below, which would point at a destroyed object if the
    // level had been reloaded.
    ASSERT_EQ(&level(), hub) << "a press reloaded the level";
    EXPECT_EQ(store.entries(), stored);
    EXPECT_EQ(hub->currentMusic ? hub->currentMusic->volume() : -1.0f, music);
    EXPECT_EQ(hub->sounds, sounds);
    EXPECT_EQ(hub->vibrations, vibrations);
    EXPECT_FALSE(named("ShopView").activeSelf());
    EXPECT_FALSE(mainRefs().resetConfirmPanel->sceneObject().activeSelf());

    // And the button does answer.
    tap(buttonRect.center());
    // Shows that input still worked all along, so the quiet above was not due to presses that
    // reached nothing.
    EXPECT_EQ(store.getInt("CurrentLevel"), 2);
}

TEST_P(ScreenLayoutTest, TheThrowingHandNeverCoversTheObjectAndTheFlightStaysUnderTheTopBar) {
    start();
    LevelFeature& hub = level();
    ASSERT_TRUE(runUntil([&] { return !hub.objectsToThrow.empty(); }, 120));
    auto& hand = *mainRefs().tapToThrowHand;
    // Over two whole slides, while the tray comes in and after.
    float nearestToCircle = 1e9f, farthestFromCircle = 0.0f;
    int seen = 0;
    for (int f = 0; f < 330; ++f) {
        frame();
        // Read again in each frame, together with the circle's position, because both the object
        // and the view of it may move.
        const auto* object = hub.objectsToThrow.front().get();
        const fw::ScreenRect onScreen = objectOnScreen(object->sceneObject());
        const glm::vec2 circle = screenOf(hub.endCircle->transform().position());
        for (const fw::UiDrawItem& item : drawList()) {
            bool ofHand = false;
            // An item belongs to the hand if the hand is the item's own object or any of its
            // ancestors.
            for (const fw::SceneObject* o = item.object; o; o = o->parent())
                ofHand = ofHand || o == &hand.sceneObject();
            // Images that are almost faded out are left out, so neither their place nor their
            // distance counts.
            if (!ofHand || item.kind != fw::UiDrawItem::Kind::Image || item.color.a <= 0.05f)
                continue;
            EXPECT_FALSE(overlaps(item.rect(), onScreen))
                << "frame " << f << " " << item.object->name();
            EXPECT_TRUE(inside(item.rect(), screen()))
                << "frame " << f << " " << item.object->name();
            const float distance = glm::length(item.rect().center() - circle);
            nearestToCircle = std::min(nearestToCircle, distance);
            farthestFromCircle = std::max(farthestFromCircle, distance);
            ++seen;
        }
    }
    // Without enough visible sightings the checks in the loop would have passed on nothing.
    ASSERT_GT(seen, 300);
    // It travels the way the object has to go: from beside it to the circle.
    EXPECT_LT(nearestToCircle, 0.25f * farthestFromCircle);

    // The throw, and its flight into the machine: the object never reaches the top bar.
    const float barBottom = topBarBottom();
    const auto* object = hub.objectsToThrow.front().get();
    const glm::vec2 from = screenOf(object->transform().position());
    const glm::vec2 to = screenOf(hub.endCircle->transform().position());
    // The gesture starts on the object and ends on the circle, the same way the hand shows.
    press(from);
    drag(from, to, 20);
    moveTo(to);
    release(to);
    float highest = -1e9f;
    int flying = 0;
    while (!hub.objectsToThrow.empty() && hub.objectsToThrow.front() && flying < 200) {
        // Measured before the frame runs, while the object is known to exist; the frame may take
        // it out of the list. The limit of 200 ends the loop if the object never arrives.
        highest =
            std::max(highest, objectOnScreen(hub.objectsToThrow.front()->sceneObject()).max.y);
        frame();
        ++flying;
    }
    EXPECT_TRUE(hub.allThrown);
    // Proves that a flight was measured: with no frames in the loop, highest would still be -1e9
    // and the next check would pass by itself.
    EXPECT_GT(flying, 20);
    EXPECT_LT(highest, barBottom);
    std::printf("[ figure ] %dx%d: flight top %.0f px, top bar bottom %.0f px\n", GetParam().width,
                GetParam().height, highest, barBottom);
}

// Each test runs once per shape, twelve runs in all. 540 by 1170 is 9:19.5, between the two ends
// of the phone range.
INSTANTIATE_TEST_SUITE_P(WindowShapes, ScreenLayoutTest,
                         ::testing::Values(WindowShape{540, 960}, WindowShape{540, 1170},
                                           WindowShape{540, 1260}, WindowShape{1280, 720}),
                         shapeName);

}  // namespace
}  // namespace pm::testing
