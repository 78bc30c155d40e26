/*
 * Sells the packs and subscriptions through the purchasing service and pays the bought reward into
 * the preference store. Creation turns the identifier patterns into real product ids, and the
 * first frame starts the services platform and then purchasing with those ids. A purchase request
 * goes out through BuyProductID, and its outcome comes back later through PurchasingListenerRelay
 * to ProcessPurchase or OnPurchaseFailed. The ids must be filled in before purchasing starts,
 * because the same strings are registered with the store, used to buy and compared when a purchase
 * is reported.
 */
#include "monetisation/InAppPurchaseManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/SaturatingAdd.h"
#include "framework/core/Engine.h"
#include "monetisation/PurchasingListenerRelay.h"
#include "platform/core/AppFacts.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace fw = pm::framework;
namespace pf = pm::platform;

namespace {

// Written where it is used: nothing else in the game touches the bought currency.
constexpr std::string_view kDiamondsKey = "Diamonds";

void info(const std::string& text) {
    pf::log().info(text);
}

}  // namespace

std::string InAppPurchaseManager::ProductKey(std::string_view productName) {
    std::string key;
    for (char c : productName) {
        // Only the space character is dropped, so other punctuation stays in the key: "My Game-2"
        // becomes "mygame-2".
        if (c == ' ') continue;
        // The cast keeps bytes above 127 from reaching tolower as negative values, for which its
        // behaviour is undefined.
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

std::string InAppPurchaseManager::FillPattern(std::string_view pattern, std::string_view key) {
    std::string out;
    constexpr std::string_view placeholder = "{0}";
    std::size_t at = 0;
    while (at < pattern.size()) {
        // Near the end of the pattern substr returns a shorter piece, which cannot equal the
        // placeholder, so no separate length check is needed.
        if (pattern.substr(at, placeholder.size()) == placeholder) {
            // The key goes straight to the output and the scan resumes behind the placeholder.
            // With key "mygame", "inapp_{0}1" becomes "inapp_mygame1"; a pattern without a
            // placeholder comes out unchanged.
            out += key;
            at += placeholder.size();
        } else {
            out += pattern[at++];
        }
    }
    return out;
}

void InAppPurchaseManager::onCreate() {
    UpdatePackID();
}

// On the very first start no relay exists yet, so this does nothing and InitializePurchasing makes
// the attachment instead.
void InAppPurchaseManager::onEnable() {
    // A manager made after a reload hears the reports of the purchasing already under way.
    if (auto* relay = PurchasingListenerRelay::find(engine())) relay->attach(*this);
}

void InAppPurchaseManager::onDisable() {
    if (auto* relay = PurchasingListenerRelay::find(engine())) relay->detach(*this);
}

// Overwrites the patterns in place, so from here on the eight fields hold final ids. Without an
// AppFacts service the product name of a default AppFacts is used.
void InAppPurchaseManager::UpdatePackID() {
    const auto* facts = engine().service<pf::AppFacts>();
    const std::string key = ProductKey(facts ? facts->productName() : pf::AppFacts().productName());
    for (std::string* id : {&iap_pack1, &iap_pack2, &iap_pack3, &iap_pack4, &sub_pack1, &sub_pack2,
                            &sub_pack3, &sub_pack4})
        *id = FillPattern(*id, key);
    info(iap_pack1 + ", " + iap_pack2 + ", " + iap_pack3 + ", " + iap_pack4 + "\n" + sub_pack1 +
         ", " + sub_pack2 + ", " + sub_pack3 + ", " + sub_pack4);
}

void InAppPurchaseManager::onFirstFrame() {
    // The services platform answers later; this manager may be gone by then.
    fw::Ref<InAppPurchaseManager> self(this);
    // Purchasing is started whether or not the services platform came up, and also when there is
    // none. The captured Ref is checked on arrival, and a service that is already initialised is
    // left alone.
    auto continueStartUp = [self](bool /*servicesReady: a failure is ignored*/) {
        InAppPurchaseManager* manager = self.get();
        if (manager && !manager->IsInitialized()) manager->InitializePurchasing();
    };
    if (auto* services = engine().service<pf::ServicesPlatform>())
        services->initialize(environment, continueStartUp);
    else
        continueStartUp(false);
}

// Looked up on each call and null where the engine has no purchasing service. Callers that have
// seen IsInitialized return true may use the result without a null check.
pf::PurchasingService* InAppPurchaseManager::purchasing() const {
    return engine().service<pf::PurchasingService>();
}

bool InAppPurchaseManager::IsInitialized() const {
    const pf::PurchasingService* service = purchasing();
    return service && service->isInitialized();
}

void InAppPurchaseManager::InitializePurchasing() {
    if (IsInitialized()) return;
    pf::PurchasingService* service = purchasing();
    if (!service) {
        // No app store on this platform: the failure it would report.
        OnInitializeFailed(pf::InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    // The type given here decides how the store treats a product: a consumable can be bought
    // repeatedly, while a subscription is something the player holds.
    pf::PurchasingConfiguration configuration;
    for (const std::string* id : {&iap_pack1, &iap_pack2, &iap_pack3, &iap_pack4})
        configuration.addProduct(*id, pf::ProductType::consumable);
    for (const std::string* id : {&sub_pack1, &sub_pack2, &sub_pack3, &sub_pack4})
        configuration.addProduct(*id, pf::ProductType::subscription);
    // The service is handed the relay, not this manager, because it keeps its listener longer than
    // a scene lives. Attaching comes first so that the relay has a manager to pass the result to.
    PurchasingListenerRelay& relay = PurchasingListenerRelay::of(engine());
    relay.attach(*this);
    service->initializePurchasing(configuration, relay);
}

// Checks and sends the request; a refusal here is only logged. The reward is not given here but in
// ProcessPurchase, once the store reports the purchase as completed.
void InAppPurchaseManager::BuyProductID(const std::string& id) {
    if (!IsInitialized()) {
        info("BuyProductID FAIL. Not initialized.");
        return;
    }
    const std::optional<pf::Product> product = purchasing()->product(id);
    if (!product || !product->availableToPurchase) {
        info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not "
            "available for purchase");
        return;
    }
    info("Purchasing product asychronously: '" + product->id + "'");
    purchasing()->initiatePurchase(product->id);
}

// Takes a full product id, such as the filled-in iap_pack1, not a pattern.
std::string InAppPurchaseManager::GetProduceFromStore(const std::string& id) const {
    if (!IsInitialized()) return "";
    const std::optional<pf::Product> product = purchasing()->product(id);
    return product ? product->localizedPriceString : "";
}

void InAppPurchaseManager::RestorePurchases() {
    if (!IsInitialized()) {
        info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    const auto* facts = engine().service<pf::AppFacts>();
    // The platform comes from AppFacts when that service exists, since it may differ from the one
    // the program was built for.
    const pf::AppPlatform platform = facts ? facts->platform() : pf::buildPlatform();
    if (platform == pf::AppPlatform::iphone || platform == pf::AppPlatform::macDesktop) {
        info("RestorePurchases started ...");
        // The answer needs nothing of this manager, which may be gone when it comes.
        purchasing()->restoreTransactions([](bool result) {
            info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                 ". If no further messages, no purchases available to restore.");
        });
        return;
    }
    info("RestorePurchases FAIL. Not supported on this platform. Current = " +
         std::string(pf::appPlatformName(platform)));
}

void InAppPurchaseManager::ShopButtonClick() {
    // A shop view that is unset or already destroyed makes the button do nothing.
    if (auto* view = ShopView.get()) view->setActive(true);
}

void InAppPurchaseManager::CloseButtonClick() {
    if (auto* view = ShopView.get()) view->setActive(false);
}

void InAppPurchaseManager::OnInitialized() {
    info("OnInitialized: PASS");
}

void InAppPurchaseManager::OnInitializeFailed(pf::InitializationFailureReason reason) {
    info("OnInitializeFailed InitializationFailureReason:" +
         std::string(pf::purchasingFailureName(reason)));
}

void InAppPurchaseManager::OnInitializeFailed(pf::InitializationFailureReason, const std::string&) {
}

// Finds the bought product among the eight ids and adds its reward to the stored balance. The
// returned value tells the store whether the purchase is finished or has to be reported again.
pf::PurchaseProcessingResult InAppPurchaseManager::ProcessPurchase(const pf::Product& product) {
    // The order matters: packs 1 to 4 first, then subscriptions 1 to 4, so that the position
    // modulo 4 selects the reward.
    const std::string* ids[] = {&iap_pack1, &iap_pack2, &iap_pack3, &iap_pack4,
                                &sub_pack1, &sub_pack2, &sub_pack3, &sub_pack4};
    const int rewards[] = {reward1, reward2, reward3, reward4};
    const auto match = std::find_if(std::begin(ids), std::end(ids),
                                    [&](const std::string* id) { return *id == product.id; });
    if (match == std::end(ids)) {
        info("ProcessPurchase: FAIL. Unrecognized product: '" + product.id + "'");
        return pf::PurchaseProcessingResult::complete;
    }
    info("ProcessPurchase: PASS. Product: '" + product.id + "'");
    // Pack N and subscription N share one reward: sub_pack2 sits at index 5, and 5 % 4 = 1 selects
    // reward2, 350 by default.
    const int reward = rewards[(match - std::begin(ids)) % 4];
    // The store commits each write at once, so a bought reward survives a crash right after.
    if (auto* store = engine().service<pf::PreferenceStore>())
        store->setInt(kDiamondsKey,
                      GAME::Common::saturatingAdd(store->getInt(kDiamondsKey, 0), reward));
    return pf::PurchaseProcessingResult::complete;
}

void InAppPurchaseManager::OnPurchaseFailed(const pf::Product& product,
                                            pf::PurchaseFailureReason reason) {
    info("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
         "', PurchaseFailureReason: " + std::string(pf::purchasingFailureName(reason)));
}
