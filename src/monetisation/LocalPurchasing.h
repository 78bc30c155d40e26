#pragma once
// An app store inside the program, for tests and previews: it knows the game's eight
// products and their prices, and completes, fails and restores purchases as it is told.
// Every answer is queued and delivered from the game loop (register it with the engine as a
// system, or call deliver()), never from inside the call that asked, and answers queued
// while answers are delivered wait for the next delivery.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/EngineSystem.h"
#include "platform/core/Purchasing.h"

class LocalPurchasing final : public pm::platform::ServicesPlatform,
                              public pm::platform::PurchasingService,
                              public pm::framework::EngineSystem {
  public:
    // The eight products the game sells under this product name, with their shop prices.
    static std::vector<pm::platform::Product> catalogue(std::string_view productName);

    explicit LocalPurchasing(std::vector<pm::platform::Product> products);

    void initialize(std::string_view environment, std::function<void(bool)> done) override;

    void initializePurchasing(const pm::platform::PurchasingConfiguration& configuration,
                              pm::platform::PurchasingListener& listener) override;
    bool isInitialized() const override { return initialized_; }
    std::optional<pm::platform::Product> product(std::string_view id) const override;
    void initiatePurchase(std::string_view productId) override;
    void restoreTransactions(std::function<void(bool)> done) override;

    void update(float) override { deliver(); }
    // Delivers the answers queued so far.
    void deliver();
    std::size_t queuedAnswers() const { return queue_.size(); }

    // --- How the next answers turn out. ---
    void failServices(bool fail) { failServices_ = fail; }
    void failInitialization(std::optional<pm::platform::InitializationFailureReason> reason) {
        failInitialization_ = reason;
    }
    // Every purchase from now on fails with this reason; none lets them complete again.
    void failPurchases(std::optional<pm::platform::PurchaseFailureReason> reason) {
        failPurchases_ = reason;
    }
    void setAvailable(std::string_view id, bool available);

    // --- What happened. ---
    const std::vector<std::string>& environments() const { return environments_; }
    int initializationRequests() const { return initializationRequests_; }
    // Subscriptions bought and confirmed; a restore reports them again.
    const std::vector<std::string>& ownedSubscriptions() const { return owned_; }
    // Purchases the game left pending; a restore reports them again.
    const std::vector<std::string>& unfinishedPurchases() const { return unfinished_; }

  private:
    const pm::platform::Product* known(std::string_view id) const;
    // Reports one purchase and keeps what the game's answer asks to keep.
    void report(const pm::platform::Product& product);

    std::vector<pm::platform::Product> catalogue_;
    std::vector<pm::platform::Product> configured_;  // after initialisation
    pm::platform::PurchasingListener* listener_ = nullptr;
    bool initialized_ = false;
    bool failServices_ = false;
    std::optional<pm::platform::InitializationFailureReason> failInitialization_;
    std::optional<pm::platform::PurchaseFailureReason> failPurchases_;
    std::vector<std::string> environments_;
    int initializationRequests_ = 0;
    std::vector<std::string> owned_;
    std::vector<std::string> unfinished_;
    std::vector<std::function<void()>> queue_;
};
