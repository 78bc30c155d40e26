/*
 * Builds the shop module on a portrait screen and drives it with pointer presses that pass through
 * the UI system, then checks panel visibility, price labels and the stored diamonds. A test that
 * wants a working store calls withStore() before build(); without it the shop must show its
 * notice. Taps and purchases take effect only as frames run, so the helpers step the engine
 * between actions. The last test builds the main screen beside the shop to compare their layouts.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/modules/Shop.h"
#include "content/screens/MainScreenLayout.h"
#include "framework/core/Engine.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiSystem.h"
#include "monetisation/InAppPurchaseManager.h"
#include "monetisation/LocalPurchasing.h"
#include "monetisation/ShopViewController.h"
#include "platform/core/AppFacts.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/ScopedLogCapture.h"
#include "platform/input/PointerInput.h"

namespace fw = pm::framework;
namespace pf = pm::platform;
namespace modules = GAME::Content::Modules;

namespace {

// The shop on a 1080 x 1920 screen, pressed through the UI as a finger would.
class ShopModuleTest : public ::testing::Test {
  protected:
    fw::Engine engine;
    pf::MemoryPreferenceStore store;
    pf::AppFacts facts{"Pastamill", pf::AppPlatform::android, [] { return true; }};
    pf::PointerInput pointer;
    fw::UiSystem ui{engine, pointer};
    pf::ScopedLogCapture log;
    // Empty unless a test calls withStore().
    std::unique_ptr<LocalPurchasing> local;
    fw::SceneObject* shop = nullptr;

    ShopModuleTest() {
        engine.provide<pf::PreferenceStore>(&store);
        engine.provide<pf::AppFacts>(&facts);
        pointer.setScreenSize(1080, 1920);
        engine.provide<fw::UiSystem>(&ui);
        engine.addSystem(ui);
    }
    ~ShopModuleTest() override {
        // The engine must let go of the store before members are destroyed. The store is declared
        // after the engine and so dies first, which would leave the engine holding a dangling
        // system.
        if (local) engine.removeSystem(*local);
    }

    // The store answers from the game loop, as a real one would.
    void withStore() {
        local = std::make_unique<LocalPurchasing>(LocalPurchasing::catalogue(facts.productName()));
        // One object serves both service types, so the shop reaches the same store whichever of
        // them it asks for.
        engine.provide<pf::ServicesPlatform>(local.get());
        engine.provide<pf::PurchasingService>(local.get());
        engine.addSystem(*local);
    }
    void build() { shop = &modules::buildShop(engine); }

    void step() {
        // The frame runs first so that it sees the press or release made just before this call;
        // beginFrame then readies the pointer for the next one.
        engine.frame(0.02f);
        pointer.beginFrame();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    void tap(const fw::SceneObject& object) {
        // Aims at the middle of the object's rectangle, then presses and releases in separate
        // frames so the UI sees both. The press goes to whatever lies on top at that point, which
        // need not be this object.
        const glm::vec2 p = object.getComponent<fw::UiRect>()->screenRect().center();
        pointer.press(p.x, p.y);
        step();
        pointer.release(p.x, p.y);
        step();
    }

    static fw::SceneObject* named(fw::SceneObject& root, const std::string& name) {
        // Searches depth first and returns the first match, the root included. Active state is not
        // looked at, so parts of the hidden panel are found too.
        if (root.name() == name) return &root;
        for (const auto& child : root.children())
            if (fw::SceneObject* found = named(*child, name)) return found;
        return nullptr;
    }
    fw::SceneObject& part(const std::string& name) const {
        fw::SceneObject* found = named(*shop, name);
        EXPECT_NE(found, nullptr) << name;
        // The failure above does not stop the test, so the shop itself is returned to keep the
        // reference valid.
        return found ? *found : *shop;
    }
    fw::SceneObject& panel() const { return part("ShopView"); }
    InAppPurchaseManager& manager() const { return *shop->getComponent<InAppPurchaseManager>(); }
    ShopViewController& controller() const { return *panel().getComponent<ShopViewController>(); }
    std::vector<fw::Text*> prices() const {
        // The order, four packs and then four subscriptions, matches the rows of kBuys, which are
        // paired with these labels by index.
        ShopViewController& c = controller();
        return {c.m_Pack1Price.get(), c.m_Pack2Price.get(), c.m_Pack3Price.get(),
                c.m_Pack4Price.get(), c.m_Sub1Price.get(),  c.m_Sub2Price.get(),
                c.m_Sub3Price.get(),  c.m_Sub4Price.get()};
    }
    static bool inside(const fw::SceneObject& object, const fw::SceneObject& ancestor) {
        // Walks up through the parents starting at the object itself, so an object counts as
        // inside itself.
        for (const fw::SceneObject* o = &object; o; o = o->parent())
            if (o == &ancestor) return true;
        return false;
    }
};

TEST_F(ShopModuleTest, BuildsACanvasOverTheScreensWithTheStoreWiredToAHiddenPanel) {
    build();
    const auto* canvas = shop->getComponent<fw::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortOrder, 2);
    ASSERT_NE(shop->getComponent<InAppPurchaseManager>(), nullptr);
    EXPECT_EQ(manager().ShopView.get(), &panel());
    EXPECT_FALSE(panel().activeSelf());
    ASSERT_NE(panel().getComponent<ShopViewController>(), nullptr);
    EXPECT_EQ(controller().m_InAppPurchaseManager.get(), &manager());

    const auto labels = prices();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(labels[i], nullptr);
        EXPECT_TRUE(inside(labels[i]->sceneObject(), panel()));
        // Eight labels give 28 pairs. A label wired to two products would show one price for both.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(labels[j], labels[i]);
    }
}

TEST_F(ShopModuleTest, TheShopButtonOpensThePanelAndTheCloseButtonShutsIt) {
    build();
    steps(2);
    tap(part("ShopButton"));
    EXPECT_TRUE(panel().activeSelf());
    tap(part("CloseButton"));
    EXPECT_FALSE(panel().activeSelf());
    // Opening it again shows that closing only hides the panel and leaves the button working.
    tap(part("ShopButton"));
    EXPECT_TRUE(panel().activeSelf());
}

TEST_F(ShopModuleTest, TheOpenPanelTakesEveryPressSoNothingBeneathHearsIt) {
    build();
    tap(part("ShopButton"));
    // The screen's centre, two points 5 pixels in from opposite corners, and the shop button,
    // which must now be covered by the panel it opened.
    for (const glm::vec2 p :
         {glm::vec2{540.0f, 960.0f}, glm::vec2{5.0f, 5.0f}, glm::vec2{1075.0f, 1915.0f},
          part("ShopButton").getComponent<fw::UiRect>()->screenRect().center()}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        const fw::SceneObject* hit = ui.raycast(p);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(inside(*hit, panel()));
    }
}

TEST_F(ShopModuleTest, WithoutAStoreThePanelSaysSoAndOffersNothingToBuy) {
    build();
    tap(part("ShopButton"));
    steps(5);
    EXPECT_TRUE(part("ShopUnavailable").activeInHierarchy());
    EXPECT_FALSE(part("ShopProducts").activeInHierarchy());
    // Where the first buy button would be, a press does nothing but close nothing either.
    log.clear();
    const glm::vec2 p = part("BuyPack1Button").getComponent<fw::UiRect>()->screenRect().center();
    pointer.press(p.x, p.y);
    step();
    pointer.release(p.x, p.y);
    step();
    // This line would mean that the press had reached the purchase code although the product list
    // is hidden.
    EXPECT_FALSE(log.contains(pf::LogLevel::info, "BuyProductID FAIL. Not initialized."));
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_FALSE(store.hasKey("Diamonds"));
}

TEST_F(ShopModuleTest, WithAStoreThePanelListsTheProductsAndNoNotice) {
    withStore();
    build();
    tap(part("ShopButton"));
    EXPECT_FALSE(part("ShopUnavailable").activeInHierarchy());
    EXPECT_TRUE(part("ShopProducts").activeInHierarchy());
}

// The diamonds are what one purchase adds, not the balance after it.
struct BuyCase {
    const char* button;
    const char* price;
    int diamonds;
};

const BuyCase kBuys[] = {
    {"BuyPack1Button", "$0.99", 50},  {"BuyPack2Button", "$4.99", 350},
    {"BuyPack3Button", "$8.99", 650}, {"BuyPack4Button", "$49.99", 4000},
    {"BuySub1Button", "$1.99", 50},   {"BuySub2Button", "$6.99", 350},
    {"BuySub3Button", "$11.99", 650}, {"BuySub4Button", "$59.99", 4000},
};

TEST_F(ShopModuleTest, EachRowShowsItsPriceAndItsButtonBuysItsProduct) {
    withStore();
    build();
    steps(3);  // the store starts up from the level's first frame
    tap(part("ShopButton"));
    steps(2);

    const auto labels = prices();
    int expected = 0;
    // The balance carries over from row to row: 50, 400, 1050, 5050, 5100, 5450, 6100 and finally
    // 10100. A button that bought its neighbour's product would break the sum.
    for (std::size_t i = 0; i < std::size(kBuys); ++i) {
        const BuyCase& c = kBuys[i];
        SCOPED_TRACE(c.button);
        EXPECT_EQ(labels[i]->text, c.price);
        tap(part(c.button));
        // The store answers from the game loop, so the diamonds are read only after further
        // frames.
        steps(2);
        expected += c.diamonds;
        EXPECT_EQ(store.getInt("Diamonds", 0), expected);
    }
}

// The play screen's own buttons and bars must stay where a finger can reach them.
TEST_F(ShopModuleTest, TheShopButtonSitsTopLeftClearOfThePlayScreen) {
    fw::SceneObject* mainScreen = nullptr;
    {
        // The scope spans both builds, so the main screen is already inactive by the time it
        // closes.
        fw::Engine::ConstructionScope scope(engine);
        mainScreen = &GAME::Content::buildMainScreen(engine);
        // Only its layout is wanted: asleep, it needs none of the play scene.
        mainScreen->setActive(false);
        build();
    }
    const fw::ScreenRect shopButton = part("ShopButton").getComponent<fw::UiRect>()->screenRect();
    EXPECT_LT(shopButton.center().x, 540.0f);
    // Screen y grows upwards here, so the top of the screen means a large y: the centre must lie
    // above 1344 of 1920.
    EXPECT_GT(shopButton.center().y, 1920.0f * 0.7f);

    const auto overlaps = [](const fw::ScreenRect& a, const fw::ScreenRect& b) {
        // Strict comparisons let rectangles touch: one spanning x 0 to 100 and one spanning 100 to
        // 200 do not overlap, since 100 < 100 is false.
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    std::vector<fw::SceneObject*> others;
    // The true argument takes in inactive objects, which is needed because the whole main screen
    // was put to sleep above.
    for (fw::Button* b : mainScreen->getComponentsInChildren<fw::Button>(true))
        others.push_back(&b->sceneObject());
    // Checked before the two panels are added, since with those in the list a search that found no
    // buttons would go unnoticed.
    ASSERT_FALSE(others.empty());
    for (const char* name : {"LevelNumberPanel", "ProgressBarPanel"}) {
        fw::SceneObject* panel = named(*mainScreen, name);
        ASSERT_NE(panel, nullptr) << name;
        others.push_back(panel);
    }
    for (fw::SceneObject* other : others) {
        SCOPED_TRACE(other->name());
        EXPECT_FALSE(overlaps(shopButton, other->getComponent<fw::UiRect>()->screenRect()));
    }
}

}  // namespace
