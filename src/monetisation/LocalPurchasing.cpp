/*
 * Plays the store's part in memory: each request is turned into a closure on a queue, and
 * deliver() runs those closures to call the listener or the caller's callback. Initialisation
 * copies the requested products from the catalogue into the configured list, which lookups,
 * purchases and restores then use. Starting up through the manager takes two deliveries: the first
 * answers the services platform, whose callback requests purchasing, and the second answers that
 * request.
 */
#include "monetisation/LocalPurchasing.h"

#include <algorithm>
#include <array>
#include <utility>

#include "monetisation/InAppPurchaseManager.h"

namespace pf = pm::platform;

std::vector<pf::Product> LocalPurchasing::catalogue(std::string_view productName) {
    // Builds ids with the manager's own helpers, so both sides agree on them as long as the
    // manager keeps its default patterns and the same product name.
    const std::string key = InAppPurchaseManager::ProductKey(productName);
    struct Entry {
        const char* pattern;
        pf::ProductType type;
        const char* price;
    };
    // Dearer packs give more diamonds per coin; a subscription costs a little more than
    // its pack.
    const std::array<Entry, 8> entries{{
        {"inapp_{0}1", pf::ProductType::consumable, "$0.99"},
        {"inapp_{0}2", pf::ProductType::consumable, "$4.99"},
        {"inapp_{0}3", pf::ProductType::consumable, "$8.99"},
        {"inapp_{0}4", pf::ProductType::consumable, "$49.99"},
        {"sub_{0}1", pf::ProductType::subscription, "$1.99"},
        {"sub_{0}2", pf::ProductType::subscription, "$6.99"},
        {"sub_{0}3", pf::ProductType::subscription, "$11.99"},
        {"sub_{0}4", pf::ProductType::subscription, "$59.99"},
    }};
    std::vector<pf::Product> products;
    for (const Entry& e : entries) {
        const std::string id = InAppPurchaseManager::FillPattern(e.pattern, key);
        products.push_back({id, id, e.type, true, e.price});
    }
    return products;
}

LocalPurchasing::LocalPurchasing(std::vector<pf::Product> products)
    : catalogue_(std::move(products)) {}

void LocalPurchasing::initialize(std::string_view environment, std::function<void(bool)> done) {
    environments_.emplace_back(environment);
    // Read now and not at delivery, so a later failServices affects later requests and not this
    // answer.
    const bool ready = !failServices_;
    queue_.push_back([done = std::move(done), ready] {
        if (done) done(ready);
    });
}

void LocalPurchasing::initializePurchasing(const pf::PurchasingConfiguration& configuration,
                                           pf::PurchasingListener& listener) {
    ++initializationRequests_;
    // Stored without ownership and used by every later answer, so the listener must stay alive as
    // long as answers are delivered.
    listener_ = &listener;
    std::vector<pf::Product> products;
    for (const pf::ProductDefinition& definition : configuration.products) {
        auto it = std::find_if(catalogue_.begin(), catalogue_.end(),
                               [&](const pf::Product& p) { return p.id == definition.id; });
        // A requested product the catalogue lacks is left out silently; initialisation fails with
        // NoProductsAvailable only when none is left.
        if (it == catalogue_.end()) continue;
        pf::Product product = *it;
        // The configuration's type replaces the catalogue's, and report() later relies on it to
        // tell subscriptions apart.
        product.type = definition.type;
        products.push_back(std::move(product));
    }
    const auto failure = failInitialization_;
    queue_.push_back([this, products = std::move(products), failure] {
        if (failure) {
            listener_->onInitializeFailed(*failure);
        } else if (products.empty()) {
            listener_->onInitializeFailed(pf::InitializationFailureReason::NoProductsAvailable);
        } else {
            // Products and flag are set before the listener is told, so it can already look up
            // products from inside onInitialized.
            configured_ = products;
            initialized_ = true;
            listener_->onInitialized();
        }
    });
}

// The pointer leads into configured_ and is valid only until that list is replaced. Code that
// needs the product later takes a copy.
const pf::Product* LocalPurchasing::known(std::string_view id) const {
    auto it = std::find_if(configured_.begin(), configured_.end(),
                           [&](const pf::Product& p) { return p.id == id; });
    return it == configured_.end() ? nullptr : &*it;
}

std::optional<pf::Product> LocalPurchasing::product(std::string_view id) const {
    if (!initialized_) return std::nullopt;
    if (const pf::Product* p = known(id)) return *p;
    return std::nullopt;
}

void LocalPurchasing::setAvailable(std::string_view id, bool available) {
    // Both lists change: lookups and purchases read the configured one, while a later
    // initialisation copies from the catalogue.
    for (auto* list : {&catalogue_, &configured_})
        for (pf::Product& p : *list)
            if (p.id == id) p.availableToPurchase = available;
}

void LocalPurchasing::initiatePurchase(std::string_view productId) {
    const pf::Product* p = initialized_ ? known(productId) : nullptr;
    pf::Product product;
    if (p) {
        product = *p;
    } else {
        // An unknown product still gets both ids, because the failure report has to name it.
        product.id = std::string(productId);
        product.storeSpecificId = product.id;
    }
    // The later checks override the failure chosen with failPurchases: an unavailable product
    // reports ProductUnavailable even if another reason was set.
    std::optional<pf::PurchaseFailureReason> failure = failPurchases_;
    if (!initialized_)
        failure = pf::PurchaseFailureReason::PurchasingUnavailable;
    else if (!p || !p->availableToPurchase)
        failure = pf::PurchaseFailureReason::ProductUnavailable;
    queue_.push_back([this, product = std::move(product), failure] {
        if (failure)
            listener_->onPurchaseFailed(product, *failure);
        else
            report(product);
    });
}

void LocalPurchasing::report(const pf::Product& product) {
    const pf::PurchaseProcessingResult result = listener_->onPurchaseCompleted(product);
    // Removed before the answer is looked at, so a purchase left pending twice is listed once, and
    // one now completed leaves the list.
    std::erase(unfinished_, product.id);
    if (result == pf::PurchaseProcessingResult::pending) {
        // A completed consumable is kept in neither list, so a restore does not report it again; a
        // completed subscription is recorded once.
        unfinished_.push_back(product.id);
    } else if (product.type == pf::ProductType::subscription &&
               std::find(owned_.begin(), owned_.end(), product.id) == owned_.end()) {
        owned_.push_back(product.id);
    }
}

void LocalPurchasing::restoreTransactions(std::function<void(bool)> done) {
    queue_.push_back([this, done = std::move(done)] {
        // Checked at delivery, so a restore queued behind a successful initialisation in the same
        // round still works.
        if (!initialized_) {
            if (done) done(false);
            return;
        }
        // Works on a copy because report() changes both lists while the loop runs.
        std::vector<std::string> again = owned_;
        again.insert(again.end(), unfinished_.begin(), unfinished_.end());
        for (const std::string& id : again)
            if (const pf::Product* p = known(id)) report(*p);
        if (done) done(true);
    });
}

void LocalPurchasing::deliver() {
    // Answers queued by these answers belong to the next delivery.
    auto answers = std::move(queue_);
    // A moved-from vector has an unspecified content, so it is emptied explicitly before the
    // answers can add to it.
    queue_.clear();
    for (auto& answer : answers) answer();
}
