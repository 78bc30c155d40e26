#pragma once
// The in-app store: four packs of diamonds and four subscriptions, bought through the
// platform's purchasing service. A completed purchase adds its reward to the stored
// "Diamonds". Every outcome is only logged; nothing is shown to the player.
//
// The purchasing state is the service's own, so it outlives scene reloads: a manager made
// after a reload finds purchasing initialised and does not start it again. Without a
// purchasing service (the desktop game) initialisation fails at once and is logged.
#include <string>
#include <string_view>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "platform/core/Purchasing.h"

class InAppPurchaseManager : public pm::framework::Component {
  public:
    // --- Set in the scene. Identifier patterns until creation fills in the product name. ---
    std::string iap_pack1 = "inapp_{0}1";
    std::string iap_pack2 = "inapp_{0}2";
    std::string iap_pack3 = "inapp_{0}3";
    std::string iap_pack4 = "inapp_{0}4";
    std::string sub_pack1 = "sub_{0}1";
    std::string sub_pack2 = "sub_{0}2";
    std::string sub_pack3 = "sub_{0}3";
    std::string sub_pack4 = "sub_{0}4";
    // Diamonds for pack N and for subscription N.
    int reward1 = 50;
    int reward2 = 350;
    int reward3 = 650;
    int reward4 = 4000;
    pm::framework::Ref<pm::framework::SceneObject> ShopView;
    std::string environment = "production";

    const std::string& Iap_pack1() const { return iap_pack1; }
    void Iap_pack1(std::string id) { iap_pack1 = std::move(id); }
    const std::string& Iap_pack2() const { return iap_pack2; }
    void Iap_pack2(std::string id) { iap_pack2 = std::move(id); }
    const std::string& Iap_pack3() const { return iap_pack3; }
    void Iap_pack3(std::string id) { iap_pack3 = std::move(id); }
    const std::string& Iap_pack4() const { return iap_pack4; }
    void Iap_pack4(std::string id) { iap_pack4 = std::move(id); }
    const std::string& Sub_pack1() const { return sub_pack1; }
    void Sub_pack1(std::string id) { sub_pack1 = std::move(id); }
    const std::string& Sub_pack2() const { return sub_pack2; }
    void Sub_pack2(std::string id) { sub_pack2 = std::move(id); }
    const std::string& Sub_pack3() const { return sub_pack3; }
    void Sub_pack3(std::string id) { sub_pack3 = std::move(id); }
    const std::string& Sub_pack4() const { return sub_pack4; }
    void Sub_pack4(std::string id) { sub_pack4 = std::move(id); }

    // The product name as identifiers carry it: without blanks, in lower case.
    static std::string ProductKey(std::string_view productName);
    // The pattern with every "{0}" replaced by the key; the key is never read as a pattern.
    static std::string FillPattern(std::string_view pattern, std::string_view key);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    // Starts the services platform, then purchasing.
    void onFirstFrame() override;

    void InitializePurchasing();
    bool IsInitialized() const;

    void BuyPack1() { BuyProductID(iap_pack1); }
    void BuyPack2() { BuyProductID(iap_pack2); }
    void BuyPack3() { BuyProductID(iap_pack3); }
    void BuyPack4() { BuyProductID(iap_pack4); }
    void BuySub1() { BuyProductID(sub_pack1); }
    void BuySub2() { BuyProductID(sub_pack2); }
    void BuySub3() { BuyProductID(sub_pack3); }
    void BuySub4() { BuyProductID(sub_pack4); }

    // The price to show for a product; empty before initialisation or for a product the
    // store does not know.
    std::string GetProduceFromStore(const std::string& id) const;
    void RestorePurchases();

    void ShopButtonClick();
    void CloseButtonClick();

    // --- What the purchasing service reports. ---
    void OnInitialized();
    void OnInitializeFailed(pm::platform::InitializationFailureReason reason);
    void OnInitializeFailed(pm::platform::InitializationFailureReason reason,
                            const std::string& message);
    // Always complete, also for a product that is none of the eight (it gives no reward).
    pm::platform::PurchaseProcessingResult ProcessPurchase(const pm::platform::Product& product);
    void OnPurchaseFailed(const pm::platform::Product& product,
                          pm::platform::PurchaseFailureReason reason);

  private:
    void UpdatePackID();
    void BuyProductID(const std::string& id);
    pm::platform::PurchasingService* purchasing() const;
};
