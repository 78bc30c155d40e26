/*
 * Fills eight price labels from the store manager in a routine that polls until the manager is
 * ready, and forwards the buy buttons to that manager. The routine is started on the first frame,
 * and again on a later enable if it ended early. Two flags and the routine's handle decide between
 * these cases, so two copies do not run side by side.
 */
#include "monetisation/ShopViewController.h"

#include <string>
#include <utility>

#include "framework/core/SceneObject.h"
#include "monetisation/InAppPurchaseManager.h"

namespace fw = pm::framework;

void ShopViewController::onFirstFrame() {
    firstFrameSeen_ = true;
    loading_ = startRoutine(LoadPriceInStore());
}

// While firstFrameSeen_ is false the start is left to onFirstFrame.
void ShopViewController::onEnable() {
    // Closing the panel ends the wait with it; opening it again takes the wait up again, or
    // a panel closed before the store was ready would never show its prices.
    if (firstFrameSeen_ && !pricesShown_ && !loading_.running())
        loading_ = startRoutine(LoadPriceInStore());
}

fw::Routine ShopViewController::LoadPriceInStore() {
    // The reference is tested on every pass before it is used, so a manager that is not set yet
    // means more waiting.
    while (!m_InAppPurchaseManager || !m_InAppPurchaseManager->IsInitialized())
        co_await fw::waitFrame();
    InAppPurchaseManager& manager = *m_InAppPurchaseManager;
    const std::pair<fw::Ref<fw::Text>*, const std::string*> labels[] = {
        {&m_Pack1Price, &manager.iap_pack1}, {&m_Pack2Price, &manager.iap_pack2},
        {&m_Pack3Price, &manager.iap_pack3}, {&m_Pack4Price, &manager.iap_pack4},
        {&m_Sub1Price, &manager.sub_pack1},  {&m_Sub2Price, &manager.sub_pack2},
        {&m_Sub3Price, &manager.sub_pack3},  {&m_Sub4Price, &manager.sub_pack4},
    };
    // A label that is not set is skipped and the rest are still filled.
    for (const auto& [label, id] : labels)
        if (fw::Text* text = label->get()) text->text = manager.GetProduceFromStore(*id);
    // Set only after the loop, so a routine ended during the wait leaves it false and onEnable can
    // start another.
    pricesShown_ = true;
}

void ShopViewController::OnBuyPack1ButtonClicked() {
    m_InAppPurchaseManager->BuyPack1();
}
void ShopViewController::OnBuyPack2ButtonClicked() {
    m_InAppPurchaseManager->BuyPack2();
}
void ShopViewController::OnBuyPack3ButtonClicked() {
    m_InAppPurchaseManager->BuyPack3();
}
void ShopViewController::OnBuyPack4ButtonClicked() {
    m_InAppPurchaseManager->BuyPack4();
}
void ShopViewController::OnBuySub1ButtonClicked() {
    m_InAppPurchaseManager->BuySub1();
}
void ShopViewController::OnBuySub2ButtonClicked() {
    m_InAppPurchaseManager->BuySub2();
}
void ShopViewController::OnBuySub3ButtonClicked() {
    m_InAppPurchaseManager->BuySub3();
}
void ShopViewController::OnBuySub4ButtonClicked() {
    m_InAppPurchaseManager->BuySub4();
}

void ShopViewController::CloseBtn() {
    sceneObject().setActive(false);
}
