#pragma once
// The shop panel: shows the eight prices once purchasing is initialised and passes its
// buttons on to the store manager.
#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/ui/Text.h"

class InAppPurchaseManager;

class ShopViewController : public pm::framework::Component {
  public:
    // --- Set in the scene. ---
    pm::framework::Ref<pm::framework::Text> m_Pack1Price;
    pm::framework::Ref<pm::framework::Text> m_Pack2Price;
    pm::framework::Ref<pm::framework::Text> m_Pack3Price;
    pm::framework::Ref<pm::framework::Text> m_Pack4Price;
    pm::framework::Ref<pm::framework::Text> m_Sub1Price;
    pm::framework::Ref<pm::framework::Text> m_Sub2Price;
    pm::framework::Ref<pm::framework::Text> m_Sub3Price;
    pm::framework::Ref<pm::framework::Text> m_Sub4Price;
    pm::framework::Ref<InAppPurchaseManager> m_InAppPurchaseManager;

    void onEnable() override;
    void onFirstFrame() override;

    void OnBuyPack1ButtonClicked();
    void OnBuyPack2ButtonClicked();
    void OnBuyPack3ButtonClicked();
    void OnBuyPack4ButtonClicked();
    void OnBuySub1ButtonClicked();
    void OnBuySub2ButtonClicked();
    void OnBuySub3ButtonClicked();
    void OnBuySub4ButtonClicked();
    // Hides the panel this controller sits on.
    void CloseBtn();

  private:
    // Waits a frame at a time until purchasing is initialised, then fills the labels.
    pm::framework::Routine LoadPriceInStore();

    bool firstFrameSeen_ = false;
    bool pricesShown_ = false;
    pm::framework::RoutineHandle loading_;
};
