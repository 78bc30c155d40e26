/*
 * Forwards the purchasing service's reports to whichever manager is attached at that moment.
 * Managers attach and detach as scenes come and go, while the relay itself stays in place as the
 * service's one listener.
 */
#include "monetisation/PurchasingListenerRelay.h"

#include "framework/core/Engine.h"
#include "monetisation/InAppPurchaseManager.h"

PurchasingListenerRelay* PurchasingListenerRelay::find(pm::framework::Engine& engine) {
    return engine.find<PurchasingListenerRelay>();
}

// The object is marked to survive scene loads, so later calls find this relay instead of making a
// second one.
PurchasingListenerRelay& PurchasingListenerRelay::of(pm::framework::Engine& engine) {
    if (auto* relay = find(engine)) return *relay;
    pm::framework::SceneObject& object = engine.createObject("PurchasingListener");
    engine.dontDestroyOnLoad(object);
    return object.addComponent<PurchasingListenerRelay>();
}

void PurchasingListenerRelay::attach(InAppPurchaseManager& manager) {
    manager_ = &manager;
}

void PurchasingListenerRelay::detach(const InAppPurchaseManager& manager) {
    // After a reload the new manager may attach before the old one detaches; the comparison keeps
    // the old one from removing it.
    if (manager_.get() == &manager) manager_.reset();
}

void PurchasingListenerRelay::onInitialized() {
    if (auto* manager = manager_.get()) manager->OnInitialized();
}

void PurchasingListenerRelay::onInitializeFailed(pm::platform::InitializationFailureReason reason) {
    if (auto* manager = manager_.get()) manager->OnInitializeFailed(reason);
}

pm::platform::PurchaseProcessingResult PurchasingListenerRelay::onPurchaseCompleted(
    const pm::platform::Product& product) {
    if (auto* manager = manager_.get()) return manager->ProcessPurchase(product);
    // LocalPurchasing, for example, lists such a purchase as unfinished and reports it again on a
    // restore.
    return pm::platform::PurchaseProcessingResult::pending;
}

void PurchasingListenerRelay::onPurchaseFailed(const pm::platform::Product& product,
                                               pm::platform::PurchaseFailureReason reason) {
    if (auto* manager = manager_.get()) manager->OnPurchaseFailed(product, reason);
}
