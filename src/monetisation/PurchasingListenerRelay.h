#pragma once
// The purchasing service's listener. The service keeps its listener for as long as it
// lives, which is longer than any play scene, so the listener sits on a kept object and
// passes each report on to the manager of the current scene. With no manager alive a
// purchase is left pending, so the store reports it again later instead of losing it.
#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "platform/core/Purchasing.h"

namespace pm::framework {
class Engine;
}

class InAppPurchaseManager;

class PurchasingListenerRelay : public pm::framework::Component,
                                public pm::platform::PurchasingListener {
  public:
    // This engine's relay, made on a kept object the first time it is asked for.
    static PurchasingListenerRelay& of(pm::framework::Engine& engine);
    // The relay of this engine if one was made.
    static PurchasingListenerRelay* find(pm::framework::Engine& engine);

    // The manager that hears the reports from now on.
    void attach(InAppPurchaseManager& manager);
    // Stops passing reports to this manager, if it is the one attached.
    void detach(const InAppPurchaseManager& manager);

    void onInitialized() override;
    void onInitializeFailed(pm::platform::InitializationFailureReason reason) override;
    pm::platform::PurchaseProcessingResult onPurchaseCompleted(
        const pm::platform::Product& product) override;
    void onPurchaseFailed(const pm::platform::Product& product,
                          pm::platform::PurchaseFailureReason reason) override;

  private:
    pm::framework::Ref<InAppPurchaseManager> manager_;
};
