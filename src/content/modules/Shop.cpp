#include "content/modules/Shop.h"

#include <string>

#include "content/screens/InterfaceColours.h"
#include "content/screens/UiKit.h"
#include "monetisation/InAppPurchaseManager.h"
#include "monetisation/ShopViewController.h"
#include "platform/core/Purchasing.h"

namespace GAME::Content::Modules {

using namespace Ui;

namespace {

const glm::vec4 kHeading{0.16f, 0.13f, 0.22f, 0.6f};
const glm::vec4 kRow{0.16f, 0.13f, 0.22f, 0.08f};
const glm::vec4 kQuiet{0.16f, 0.13f, 0.22f, 0.55f};

// Offsets from the card's top centre to the centres of its rows, in canvas units.
constexpr float kRowWidth = 880.0f;
constexpr float kRowHeight = 110.0f;
constexpr float kRowPitch = 130.0f;
constexpr float kPacksHeadingY = -210.0f;
constexpr float kFirstPackY = -300.0f;
constexpr float kSubscriptionsHeadingY = -800.0f;
constexpr float kFirstSubscriptionY = -890.0f;

// Adds the product's buy handler to its button, the handler bound at compile time.
template <auto Buy>
void connectBuy(fw::Event<>& onClick, ShopViewController& controller) {
    onClick.add<Buy>(&controller);
}

struct Product {
    const char* id;  // names the row's objects
    int InAppPurchaseManager::*reward;
    fw::Ref<fw::Text> ShopViewController::*price;
    void (*buy)(fw::Event<>& onClick, ShopViewController& controller);
};

const Product kPacks[] = {
    {"Pack1", &InAppPurchaseManager::reward1, &ShopViewController::m_Pack1Price,
     connectBuy<&ShopViewController::OnBuyPack1ButtonClicked>},
    {"Pack2", &InAppPurchaseManager::reward2, &ShopViewController::m_Pack2Price,
     connectBuy<&ShopViewController::OnBuyPack2ButtonClicked>},
    {"Pack3", &InAppPurchaseManager::reward3, &ShopViewController::m_Pack3Price,
     connectBuy<&ShopViewController::OnBuyPack3ButtonClicked>},
    {"Pack4", &InAppPurchaseManager::reward4, &ShopViewController::m_Pack4Price,
     connectBuy<&ShopViewController::OnBuyPack4ButtonClicked>},
};

const Product kSubscriptions[] = {
    {"Sub1", &InAppPurchaseManager::reward1, &ShopViewController::m_Sub1Price,
     connectBuy<&ShopViewController::OnBuySub1ButtonClicked>},
    {"Sub2", &InAppPurchaseManager::reward2, &ShopViewController::m_Sub2Price,
     connectBuy<&ShopViewController::OnBuySub2ButtonClicked>},
    {"Sub3", &InAppPurchaseManager::reward3, &ShopViewController::m_Sub3Price,
     connectBuy<&ShopViewController::OnBuySub3ButtonClicked>},
    {"Sub4", &InAppPurchaseManager::reward4, &ShopViewController::m_Sub4Price,
     connectBuy<&ShopViewController::OnBuySub4ButtonClicked>},
};

void heading(fw::Engine& engine, fw::SceneObject& card, const std::string& name,
             const std::string& caption, float y) {
    auto& t = text(engine, card, name, caption, 44.0f, kHeading,
                   {{0.5f, 1.0f}, {0.0f, y}, {kRowWidth - 40.0f, 70.0f}});
    t.align = fw::TextAlign::Left;
}

// Name on the left, then the price and the buy button on the right.
void productRow(fw::Engine& engine, fw::SceneObject& card, const Product& product, float y,
                InAppPurchaseManager& manager, ShopViewController& controller) {
    const std::string id = product.id;
    auto& row =
        element(engine, card, id + "Row", {{0.5f, 1.0f}, {0.0f, y}, {kRowWidth, kRowHeight}});
    image(row, kRow, fw::ImageShape::RoundedRectangle).cornerRadius = 30.0f;
    auto& name =
        text(engine, row, id + "Name", std::to_string(manager.*product.reward) + " DIAMONDS", 40.0f,
             kInk, {{0.0f, 0.5f}, {30.0f, 0.0f}, {400.0f, 90.0f}, {0.0f, 0.5f}});
    name.align = fw::TextAlign::Left;
    auto& price = text(engine, row, id + "Price", "", 42.0f, kInk,
                       {{1.0f, 0.5f}, {-240.0f, 0.0f}, {220.0f, 90.0f}, {1.0f, 0.5f}});
    price.align = fw::TextAlign::Right;
    controller.*product.price = &price;
    auto& buy = button(engine, row, "Buy" + id + "Button", "BUY",
                       {{1.0f, 0.5f}, {-20.0f, 0.0f}, {200.0f, 86.0f}, {1.0f, 0.5f}}, kGo,
                       fw::ImageShape::RoundedRectangle);
    buy.sceneObject().getComponent<fw::Image>()->cornerRadius = 43.0f;
    product.buy(buy.onClick, controller);
}

}  // namespace

fw::SceneObject& buildShop(fw::Engine& engine) {
    fw::Engine::ConstructionScope scope(engine);
    auto& root = screenCanvas(engine, "Shop", kShopSortOrder);
    auto& manager = root.addComponent<InAppPurchaseManager>();

    // Under the sound switch at the left edge: clear of the corner buttons and away from the
    // drop circle at the top centre of the throwing view, so a throw dragged onto the circle
    // never passes over it.
    auto& open = button(engine, root, "ShopButton", "SHOP",
                        {{0.0f, 1.0f}, {130.0f, -530.0f}, {150.0f, 90.0f}}, kGold,
                        fw::ImageShape::RoundedRectangle);
    open.sceneObject().getComponent<fw::Image>()->cornerRadius = 45.0f;
    open.onClick.add<&InAppPurchaseManager::ShopButtonClick>(&manager);

    // Made after the button, so the open panel lies over it; its backdrop takes every press,
    // so nothing under the open shop cuts or switches.
    auto& view = element(engine, root, "ShopView", fill());
    image(view, kBackdrop, fw::ImageShape::Rectangle, true);
    auto& controller = view.addComponent<ShopViewController>();
    controller.m_InAppPurchaseManager = &manager;
    manager.ShopView = &view;

    auto& card = element(engine, view, "ShopCard", {{0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1560.0f}});
    image(card, kCream, fw::ImageShape::RoundedRectangle).cornerRadius = 48.0f;
    text(engine, card, "ShopTitle", "SHOP", 96.0f, kInk,
         {{0.5f, 1.0f}, {0.0f, -95.0f}, {600.0f, 130.0f}});
    auto& close =
        button(engine, card, "CloseButton", "\u2715",
               {{1.0f, 1.0f}, {-85.0f, -85.0f}, {110.0f, 110.0f}}, kQuiet, fw::ImageShape::Circle);
    close.onClick.add<&InAppPurchaseManager::CloseButtonClick>(&manager);

    // Without a purchasing service (the desktop and browser games) there are no prices to show
    // and nothing a button could buy: the card says so instead of listing the products.
    const bool storeHere = engine.service<pm::platform::PurchasingService>() != nullptr;
    auto& unavailable =
        element(engine, card, "ShopUnavailable", {{0.5f, 0.5f}, {0.0f, 40.0f}, {800.0f, 300.0f}});
    text(engine, unavailable, "ShopUnavailableTitle", "NOT AVAILABLE HERE", 64.0f, kInk,
         {{0.5f, 0.5f}, {0.0f, 60.0f}, {800.0f, 100.0f}});
    text(engine, unavailable, "ShopUnavailableText", "This version of the game has no shop.", 34.0f,
         kHeading, {{0.5f, 0.5f}, {0.0f, -50.0f}, {800.0f, 70.0f}});
    unavailable.setActive(!storeHere);
    auto& products = element(engine, card, "ShopProducts", fill());
    products.setActive(storeHere);

    heading(engine, products, "PacksHeading", "PACKS", kPacksHeadingY);
    float y = kFirstPackY;
    for (const Product& pack : kPacks) {
        productRow(engine, products, pack, y, manager, controller);
        y -= kRowPitch;
    }
    heading(engine, products, "SubscriptionsHeading", "SUBSCRIPTIONS", kSubscriptionsHeadingY);
    y = kFirstSubscriptionY;
    for (const Product& subscription : kSubscriptions) {
        productRow(engine, products, subscription, y, manager, controller);
        y -= kRowPitch;
    }

    auto& restore = button(engine, products, "RestoreButton", "RESTORE PURCHASES",
                           {{0.5f, 0.0f}, {0.0f, 95.0f}, {560.0f, 100.0f}}, kQuiet,
                           fw::ImageShape::RoundedRectangle);
    restore.sceneObject().getComponent<fw::Image>()->cornerRadius = 50.0f;
    restore.onClick.add<&InAppPurchaseManager::RestorePurchases>(&manager);

    view.setActive(false);
    return root;
}

}  // namespace GAME::Content::Modules
