// Every text and symbol the game shows exists in the font it draws with: the labels of every
// screen element as the game builds them, shown or hidden, in both scenes, and the texts the
// game writes while it plays (level labels, control hints, shop prices, the frame rate).
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentPlayScene.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Text.h"
#include "monetisation/LocalPurchasing.h"
#include "platform/core/AppFacts.h"
#include "platform/render/FontMetrics.h"

namespace pm::testing {
namespace {

namespace fw = pm::framework;

std::string codes(const std::vector<char32_t>& missing) {
    std::string out;
    for (char32_t c : missing) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(c));
        out += code;
    }
    return out;
}

class ScreenGlyphsTest : public ContentPlayScene {
  protected:
    void collect(const fw::SceneObject& object, std::vector<const fw::Text*>& out) {
        for (const fw::Text* text : object.getComponents<fw::Text>()) out.push_back(text);
        for (const auto& child : object.children()) collect(*child, out);
    }
    platform::FontMetrics font;
};

TEST_F(ScreenGlyphsTest, EveryScreenTextIsInTheFont) {
    start();
    ASSERT_TRUE(runUntil([&] { return !level().objectsToThrow.empty(); }, 120));
    std::vector<const fw::Text*> labels;
    for (fw::Canvas* canvas : engine.findAll<fw::Canvas>()) collect(canvas->sceneObject(), labels);
    ASSERT_GT(labels.size(), 40u);
    for (const fw::Text* label : labels) {
        EXPECT_TRUE(font.missingGlyphs(label->text).empty())
            << label->sceneObject().name() << " \"" << label->text << "\" lacks "
            << codes(font.missingGlyphs(label->text));
    }

    std::vector<std::string> written = {"HOLD TO CUT", "SLIDE TO CUT", "Level 0123456789",
                                        " (60 fps)"};
    for (const platform::Product& product :
         LocalPurchasing::catalogue(platform::AppFacts().productName()))
        written.push_back(product.localizedPriceString);
    for (const std::string& text : written)
        EXPECT_TRUE(font.missingGlyphs(text).empty())
            << "\"" << text << "\" lacks " << codes(font.missingGlyphs(text));
}

TEST(FontMetrics, FindsTheCharactersTheFontLacks) {
    platform::FontMetrics font;
    // The double diagonal arrow is one the bundled font does not have.
    EXPECT_EQ(font.missingGlyphs("A\u2922B\u2922"), std::vector<char32_t>{U'\u2922'});
    EXPECT_TRUE(font.missingGlyphs("LEVEL COMPLETE \u2605\u2194\u266B").empty());
    // A broken byte is no character of any font.
    EXPECT_EQ(platform::decodeUtf8("a\xff"), (std::vector<char32_t>{U'a', U'\uFFFD'}));
    EXPECT_GT(font.measure("LEVEL COMPLETE", 40).x, font.measure("LEVEL", 40).x);
}

}  // namespace
}  // namespace pm::testing
