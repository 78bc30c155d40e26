/*
 * Drives the purchase manager and the shop panel against a local store, from start-up to diamonds
 * in the preferences. Loading the scene starts the services platform, whose answer leads to
 * purchasing being initialised; after that the shop fills in its prices and purchases can be made.
 * The store queues its answers and hands them over once a frame when it is an engine system, or
 * when a test calls deliver(). Tests therefore choose the platform, the preference store and
 * start-up failures before loading, and step frames before looking at results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Engine.h"
#include "framework/ui/Text.h"
#include "monetisation/InAppPurchaseManager.h"
#include "monetisation/LocalPurchasing.h"
#include "monetisation/ShopViewController.h"
#include "platform/core/AppFacts.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/ScopedLogCapture.h"
#include "platform/core/SqlitePreferenceStore.h"

namespace fw = pm::framework;
namespace pf = pm::platform;

namespace {

constexpr float kFrame = 0.02f;

class StoreTest : public ::testing::Test {
  protected:
    fw::Engine engine;
    pf::MemoryPreferenceStore memoryStore;
    pf::PreferenceStore* store = &memoryStore;
    std::unique_ptr<pf::AppFacts> facts;
    // Its catalogue is built from the same product name as the AppFacts, so the store's
    // identifiers match those the manager derives.
    LocalPurchasing local{LocalPurchasing::catalogue("My Game")};
    // Captures from before the scene loads, so the lines logged during loading are included.
    pf::ScopedLogCapture log;
    InAppPurchaseManager* manager = nullptr;
    ShopViewController* shop = nullptr;
    std::vector<fw::Text*> labels;
    // When false, build() leaves manager null and the shop without its link, for a scene in which
    // nobody hears the store.
    bool withManager = true;

    StoreTest() {
        setPlatform(pf::AppPlatform::android);
        engine.provide<pf::PreferenceStore>(store);
        engine.registerScene("Game", [this](fw::Engine& e) { build(e); });
    }

    // Assigning facts destroys the previous object, so the new pointer has to be provided straight
    // away.
    void setPlatform(pf::AppPlatform platform) {
        facts = std::make_unique<pf::AppFacts>("My Game", platform, [] { return true; });
        engine.provide<pf::AppFacts>(facts.get());
    }
    // The local store answers from the game loop.
    void useLocalStore() {
        engine.provide<pf::ServicesPlatform>(&local);
        engine.provide<pf::PurchasingService>(&local);
        engine.addSystem(local);
    }
    // Switches both the engine's service and the pointer diamonds() reads through, so the two
    // cannot disagree. The caller keeps ownership and must switch back before its store goes away.
    void useStore(pf::PreferenceStore& s) {
        store = &s;
        engine.provide<pf::PreferenceStore>(store);
    }

    // The manager and the shop panel, as the play scene holds them.
    void build(fw::Engine& e) {
        // A reload runs this again, after the old scene's objects are gone, so the pointers to
        // them must be dropped first.
        labels.clear();
        manager = nullptr;
        fw::SceneObject& shopObject = e.createObject("ShopView");
        shop = &shopObject.addComponent<ShopViewController>();
        // This order, packs 1 to 4 and then subscriptions 1 to 4, is the order of labels and so of
        // prices() and kPrices.
        fw::Ref<fw::Text>* fields[] = {
            &shop->m_Pack1Price, &shop->m_Pack2Price, &shop->m_Pack3Price, &shop->m_Pack4Price,
            &shop->m_Sub1Price,  &shop->m_Sub2Price,  &shop->m_Sub3Price,  &shop->m_Sub4Price};
        for (auto* field : fields) {
            auto& text = e.createObject("Price", &shopObject).addComponent<fw::Text>();
            *field = text;
            labels.push_back(&text);
        }
        if (!withManager) return;
        fw::SceneObject& managerObject = e.createObject("Store");
        manager = &managerObject.addComponent<InAppPurchaseManager>();
        manager->ShopView = shopObject;
        shop->m_InAppPurchaseManager = manager;
    }
    void load() { engine.loadScene("Game"); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // Start-up takes two answers, one from the services platform and one from purchasing, and
    // three frames are enough for both. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void loadAndInitialise() {
        useLocalStore();
        load();
        frames(3);
        ASSERT_TRUE(manager->IsInitialized());
    }
    std::vector<std::string> prices() const {
        std::vector<std::string> out;
        for (const auto* l : labels) out.push_back(l->text);
        return out;
    }
    std::vector<std::string> infos() const { return log.texts(pf::LogLevel::info); }
    bool logged(const std::string& text) const { return log.contains(pf::LogLevel::info, text); }
    int diamonds() const { return store->getInt("Diamonds", 0); }
};

const std::vector<std::string> kNoPrices(8, "");
const std::vector<std::string> kPrices{"$0.99", "$4.99", "$8.99",  "$49.99",
                                       "$1.99", "$6.99", "$11.99", "$59.99"};

TEST_F(StoreTest, IdentifiersComeFromTheProductNameWithoutBlanksInLowerCase) {
    load();
    EXPECT_EQ(manager->Iap_pack1(), "inapp_mygame1");
    EXPECT_EQ(manager->Iap_pack4(), "inapp_mygame4");
    EXPECT_EQ(manager->Sub_pack1(), "sub_mygame1");
    EXPECT_EQ(manager->Sub_pack4(), "sub_mygame4");
    // The identifiers are logged during the load itself, before any frame has run.
    EXPECT_EQ(infos().front(),
              "inapp_mygame1, inapp_mygame2, inapp_mygame3, inapp_mygame4\n"
              "sub_mygame1, sub_mygame2, sub_mygame3, sub_mygame4");
}

// Inserted text is not searched again: filling {0} with the text {0} leaves it in the result
// instead of replacing it endlessly. Every placeholder is filled, and a pattern without one comes
// back unchanged.
TEST_F(StoreTest, TheProductNameFillsThePatternButIsNeverReadAsOne) {
    const std::vector<std::pair<std::string, std::string>> keys{
        {"My Game", "mygame"}, {"  Pasta  MILL ", "pastamill"}, {"a{0}b", "a{0}b"}, {"", ""}};
    for (const auto& [name, key] : keys) EXPECT_EQ(InAppPurchaseManager::ProductKey(name), key);
    EXPECT_EQ(InAppPurchaseManager::FillPattern("inapp_{0}1", "{0}"), "inapp_{0}1");
    EXPECT_EQ(InAppPurchaseManager::FillPattern("{0}-{0}", "x"), "x-x");
    EXPECT_EQ(InAppPurchaseManager::FillPattern("plain", "x"), "plain");
}

TEST_F(StoreTest, StartUpGivesTheEnvironmentAndInitialisesPurchasing) {
    useLocalStore();
    load();
    frames(3);
    EXPECT_EQ(local.environments(), std::vector<std::string>{"production"});
    EXPECT_EQ(local.initializationRequests(), 1);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(logged("OnInitialized: PASS"));
}

// The services platform's failure must not stop the chain: purchasing is still initialised
// afterwards.
TEST_F(StoreTest, AServicesPlatformThatFailsIsIgnored) {
    local.failServices(true);
    loadAndInitialise();
    EXPECT_TRUE(logged("OnInitialized: PASS"));
}

TEST_F(StoreTest, AStoreThatRefusesIsLoggedByReason) {
    local.failInitialization(pf::InitializationFailureReason::AppNotKnown);
    useLocalStore();
    load();
    frames(5);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_TRUE(logged("OnInitializeFailed InitializationFailureReason:AppNotKnown"));
    EXPECT_EQ(prices(), kNoPrices);
}

// No purchasing service is provided here, and that is what makes initialisation fail. Later calls
// only log their refusal, and a price lookup gives an empty string.
TEST_F(StoreTest, OnTheDesktopThereIsNoStoreSoInitialisationFailsAndNoPricesShow) {
    load();
    frames(30);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(infos().back(),
              "OnInitializeFailed InitializationFailureReason:PurchasingUnavailable");
    EXPECT_EQ(prices(), kNoPrices);
    manager->BuyPack1();
    manager->RestorePurchases();
    EXPECT_EQ(manager->GetProduceFromStore("inapp_mygame1"), "");
    EXPECT_TRUE(logged("BuyProductID FAIL. Not initialized."));
    EXPECT_TRUE(logged("RestorePurchases FAIL. Not initialized."));
}

TEST_F(StoreTest, PricesShowOnlyOnceInitialisedAndTheShopKeepsWaitingUntilThen) {
    // Answers are held back: the shop must wait for them, frame after frame.
    engine.provide<pf::ServicesPlatform>(&local);
    // The store is provided but not added as a system, so frames alone never bring an answer.
    engine.provide<pf::PurchasingService>(&local);
    load();
    frames(20);
    EXPECT_EQ(prices(), kNoPrices);
    local.deliver();  // the services platform is ready; purchasing starts
    frames(5);
    EXPECT_EQ(prices(), kNoPrices);
    local.deliver();  // purchasing is initialised
    // Still blank straight after the answer, because the shop writes its labels during its own
    // next frame.
    EXPECT_EQ(prices(), kNoPrices);
    frames(1);
    EXPECT_EQ(prices(), kPrices);
}

// One product with both ways to buy it, directly from the manager and through the shop's button,
// which must give the same reward.
struct RewardCase {
    const char* name;
    std::function<void(InAppPurchaseManager&)> buy;
    std::function<void(ShopViewController&)> button;
    const char* id;
    int reward;
};

class StoreRewardTest : public StoreTest, public ::testing::WithParamInterface<RewardCase> {};

// For pack 2 the balance goes from 10 to 360 after the direct buy and to 710 after the button.
// Both buys are paid out on the frame after the request.
TEST_P(StoreRewardTest, ABuyAddsTheRewardOfItsNumberToTheDiamonds) {
    const RewardCase& c = GetParam();
    store->setInt("Diamonds", 10);
    loadAndInitialise();
    c.buy(*manager);
    EXPECT_EQ(diamonds(), 10);  // the answer comes from the game loop
    frames(1);
    EXPECT_EQ(diamonds(), 10 + c.reward);
    EXPECT_TRUE(logged(std::string("Purchasing product asychronously: '") + c.id + "'"));
    EXPECT_TRUE(logged(std::string("ProcessPurchase: PASS. Product: '") + c.id + "'"));

    c.button(*shop);
    frames(1);
    EXPECT_EQ(diamonds(), 10 + 2 * c.reward);
}

// A subscription gives the same reward as the pack of its number. The names become part of the
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreRewardTest,
    ::testing::Values(
        RewardCase{"Pack1", [](InAppPurchaseManager& m) { m.BuyPack1(); },
                   [](ShopViewController& s) { s.OnBuyPack1ButtonClicked(); }, "inapp_mygame1", 50},
        RewardCase{"Pack2", [](InAppPurchaseManager& m) { m.BuyPack2(); },
                   [](ShopViewController& s) { s.OnBuyPack2ButtonClicked(); }, "inapp_mygame2",
                   350},
        RewardCase{"Pack3", [](InAppPurchaseManager& m) { m.BuyPack3(); },
                   [](ShopViewController& s) { s.OnBuyPack3ButtonClicked(); }, "inapp_mygame3",
                   650},
        RewardCase{"Pack4", [](InAppPurchaseManager& m) { m.BuyPack4(); },
                   [](ShopViewController& s) { s.OnBuyPack4ButtonClicked(); }, "inapp_mygame4",
                   4000},
        RewardCase{"Sub1", [](InAppPurchaseManager& m) { m.BuySub1(); },
                   [](ShopViewController& s) { s.OnBuySub1ButtonClicked(); }, "sub_mygame1", 50},
        RewardCase{"Sub2", [](InAppPurchaseManager& m) { m.BuySub2(); },
                   [](ShopViewController& s) { s.OnBuySub2ButtonClicked(); }, "sub_mygame2", 350},
        RewardCase{"Sub3", [](InAppPurchaseManager& m) { m.BuySub3(); },
                   [](ShopViewController& s) { s.OnBuySub3ButtonClicked(); }, "sub_mygame3", 650},
        RewardCase{"Sub4", [](InAppPurchaseManager& m) { m.BuySub4(); },
                   [](ShopViewController& s) { s.OnBuySub4ButtonClicked(); }, "sub_mygame4", 4000}),
    [](const auto& info) { return std::string(info.param.name); });

// The balance starts 10 below the limit and the pack adds 50, so a plain sum would overflow.
TEST_F(StoreTest, DiamondsStayAtTheLargestIntRatherThanWrapping) {
    store->setInt("Diamonds", std::numeric_limits<int>::max() - 10);
    loadAndInitialise();
    manager->BuyPack1();
    frames(1);
    EXPECT_EQ(diamonds(), std::numeric_limits<int>::max());
}

// ProcessPurchase is called directly, without a store. Identifiers are compared with case, so the
// upper-case one is unknown too, and the result is still complete, not pending.
TEST_F(StoreTest, AnUnrecognisedProductCompletesWithoutAReward) {
    store->setInt("Diamonds", 7);
    load();
    for (const char* id : {"inapp_other1", "INAPP_MYGAME1"}) {
        pf::Product product;
        product.id = id;
        EXPECT_EQ(manager->ProcessPurchase(product), pf::PurchaseProcessingResult::complete);
        EXPECT_TRUE(
            logged(std::string("ProcessPurchase: FAIL. Unrecognized product: '") + id + "'"));
    }
    EXPECT_EQ(diamonds(), 7);
}

TEST_F(StoreTest, AFailedPurchaseIsLoggedWithTheStoreIdAndReason) {
    loadAndInitialise();
    // Set after start-up, so only the purchase fails.
    local.failPurchases(pf::PurchaseFailureReason::UserCancelled);
    manager->BuyPack2();
    frames(1);
    EXPECT_TRUE(logged(
        "OnPurchaseFailed: FAIL. Product: 'inapp_mygame2', PurchaseFailureReason: UserCancelled"));
    EXPECT_EQ(diamonds(), 0);
}

TEST_F(StoreTest, AProductTheStoreLacksOrWithholdsIsNotBoughtAndHasNoPrice) {
    auto products = LocalPurchasing::catalogue("My Game");
    products.pop_back();  // the store has no sub_mygame4
    LocalPurchasing partial(products);
    engine.provide<pf::ServicesPlatform>(&partial);
    engine.provide<pf::PurchasingService>(&partial);
    engine.addSystem(partial);
    load();
    frames(3);
    // Withdrawn after initialisation, so pack 3 is known but unavailable while subscription 4 was
    // never in the catalogue. Both refusals log the same message.
    partial.setAvailable("inapp_mygame3", false);
    manager->BuySub4();
    manager->BuyPack3();
    const std::string refused =
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase";
    EXPECT_EQ(infos()[infos().size() - 2], refused);
    EXPECT_EQ(infos().back(), refused);
    EXPECT_EQ(manager->GetProduceFromStore("sub_mygame4"), "");
    EXPECT_EQ(prices().back(), "");
    EXPECT_EQ(prices().front(), "$0.99");
    // The local store outlives the test's engine; this one does not.
    engine.removeSystem(partial);
    // The engine outlives this test body, so its services must stop pointing at partial before
    // that is destroyed.
    engine.provide<pf::ServicesPlatform>(&local);
    engine.provide<pf::PurchasingService>(&local);
}

TEST_F(StoreTest, RestoringOffApplePlatformsIsNotSupported) {
    loadAndInitialise();
    manager->RestorePurchases();
    EXPECT_EQ(infos().back(),
              "RestorePurchases FAIL. Not supported on this platform. Current = Android");
}

// The balance goes from 700 to 1350. Only the start is logged by the call itself; the restored
// purchase and then the closing message arrive with the next frame.
TEST_F(StoreTest, RestoringOnAnIPhoneAddsTheSubscriptionsRewardsAgain) {
    setPlatform(pf::AppPlatform::iphone);
    loadAndInitialise();
    manager->BuySub3();
    manager->BuyPack1();
    frames(1);
    EXPECT_EQ(diamonds(), 650 + 50);

    manager->RestorePurchases();
    EXPECT_EQ(infos().back(), "RestorePurchases started ...");
    frames(1);
    EXPECT_EQ(diamonds(), 650 + 50 + 650);  // packs are used up; the subscription comes again
    EXPECT_EQ(
        infos().back(),
        "RestorePurchases continuing: True. If no further messages, no purchases available to "
        "restore.");
}

// The manager's ShopView and the shop's own object are the same panel, so either one's close
// button hides it.
TEST_F(StoreTest, ShopButtonsShowAndHideThePanel) {
    load();
    fw::SceneObject& panel = shop->sceneObject();
    manager->CloseButtonClick();
    EXPECT_FALSE(panel.activeSelf());
    manager->ShopButtonClick();
    EXPECT_TRUE(panel.activeSelf());
    shop->CloseBtn();
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(StoreTest, AShopClosedBeforeTheStoreWasReadyShowsItsPricesWhenOpenedAgain) {
    engine.provide<pf::ServicesPlatform>(&local);
    engine.provide<pf::PurchasingService>(&local);
    load();
    frames(2);
    shop->CloseBtn();
    local.deliver();
    // No frame runs between the two deliveries, so the manager must ask for purchasing from within
    // the first answer for the second to have anything to deliver.
    local.deliver();
    frames(2);
    manager->ShopButtonClick();
    frames(1);
    EXPECT_EQ(prices(), kPrices);
}

// The store outlives the scene, so the request count stays at one. The purchase at the end shows
// that answers now go to the new manager, not the destroyed one.
TEST_F(StoreTest, AfterAReloadTheNewManagerFindsPurchasingReadyAndHearsThePurchases) {
    loadAndInitialise();
    load();  // the next level
    frames(3);
    EXPECT_EQ(local.initializationRequests(), 1);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(prices(), kPrices);
    manager->BuyPack4();
    frames(1);
    EXPECT_EQ(diamonds(), 4000);
}

TEST_F(StoreTest, APurchaseAnsweredWhileNoManagerLivesStaysPendingAndIsNotLost) {
    setPlatform(pf::AppPlatform::iphone);
    loadAndInitialise();
    manager->BuyPack2();
    withManager = false;
    // The purchase has been requested, but no frame has delivered its answer before the manager is
    // destroyed.
    load();  // a scene without the store: the answer finds no manager
    frames(2);
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(local.unfinishedPurchases(), std::vector<std::string>{"inapp_mygame2"});

    withManager = true;
    load();
    frames(2);
    // A finished pack would not come back, but this one is still unfinished, so restoring delivers
    // it to the new manager. That needs the iPhone platform, as Android refuses to restore.
    manager->RestorePurchases();
    frames(1);
    EXPECT_EQ(diamonds(), 350);
    EXPECT_TRUE(local.unfinishedPurchases().empty());
}

TEST_F(StoreTest, BoughtDiamondsAreInTheStoreFileAtOnce) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "pastamill-store-test";
    // Clears what an earlier run may have left, since an old balance in the file would add to the
    // expected 650.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.sqlite3";
    auto opened = pf::SqlitePreferenceStore::open(file);
    ASSERT_TRUE(opened.store);
    useStore(*opened.store);
    loadAndInitialise();
    manager->BuyPack3();
    frames(1);

    // A second connection sees the write without anything being closed or flushed.
    auto reader = pf::SqlitePreferenceStore::open(file);
    ASSERT_TRUE(reader.store);
    EXPECT_EQ(reader.store->getInt("Diamonds", 0), 650);
    reader.store.reset();
    // The engine and the fixture hold plain pointers to the file's store, so both go back to the
    // memory store before it is closed.
    useStore(memoryStore);
    opened.store.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
