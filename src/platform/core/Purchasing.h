#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pm::platform {

// What the game's store needs from an app store. There is no real backend yet; a local
// one for tests and previews implements these interfaces. Every callback arrives on the
// main thread, from the game loop, never from inside the call that caused it.

enum class ProductType { consumable, subscription };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::consumable;
};

// The products to ask the app store about, in the order they were added.
struct PurchasingConfiguration {
    std::vector<ProductDefinition> products;

    PurchasingConfiguration& addProduct(std::string id, ProductType type) {
        products.push_back({std::move(id), type});
        return *this;
    }
};

// A product as the app store describes it.
struct Product {
    std::string id;               // the identifier the game configured
    std::string storeSpecificId;  // the app store's own identifier, often the same
    ProductType type = ProductType::consumable;
    bool availableToPurchase = false;
    std::string localizedPriceString;  // ready to show, e.g. "$0.99"
};

// The game logs these by name: see purchasingFailureName().
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

inline std::string_view purchasingFailureName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "PurchasingUnavailable";
}

inline std::string_view purchasingFailureName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

// Whether the app store may forget a purchase it has reported; pending asks it to report
// the purchase again until the game confirms it.
enum class PurchaseProcessingResult { complete, pending };

// The game's side of purchasing; the service holds a reference to it from
// initializePurchasing() until the service is destroyed.
class PurchasingListener {
  public:
    virtual ~PurchasingListener() = default;

    // Called once when products are known and purchases can be made.
    virtual void onInitialized() = 0;
    // Called once instead of onInitialized(); nothing retries.
    virtual void onInitializeFailed(InitializationFailureReason reason) = 0;
    // Called for each purchase made, and for each one restored.
    virtual PurchaseProcessingResult onPurchaseCompleted(const Product& product) = 0;
    virtual void onPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// The platform services the app store sits on, started once with an environment name
// such as "production".
class ServicesPlatform {
  public:
    virtual ~ServicesPlatform() = default;

    // done(true) when the services are ready; done(false) when they failed to start.
    virtual void initialize(std::string_view environment,
                            std::function<void(bool succeeded)> done) = 0;
};

class PurchasingService {
  public:
    virtual ~PurchasingService() = default;

    // Starts asking the app store about the products; the answer comes to the listener.
    virtual void initializePurchasing(const PurchasingConfiguration& configuration,
                                      PurchasingListener& listener) = 0;
    // True once onInitialized() has been called.
    virtual bool isInitialized() const = 0;
    // The product with this identifier; none before initialisation or when unknown.
    virtual std::optional<Product> product(std::string_view id) const = 0;
    // The result comes to onPurchaseCompleted() or onPurchaseFailed().
    virtual void initiatePurchase(std::string_view productId) = 0;
    // Apple platforms only: asks the app store to report earlier purchases again (they
    // arrive through onPurchaseCompleted()), then calls done with whether that worked.
    virtual void restoreTransactions(std::function<void(bool succeeded)> done) = 0;
};

}  // namespace pm::platform
