#pragma once

#include "ui/framework/factory/ui_window.h"

class ListModel;

// The hook-point store (template "hookpoint_store"): a list of goods bought
// with one of four currencies.
class HookpointStoreWindow : public UIWindow {
public:
    enum Control : int { kItemList = 1000, kBuyWithLabel = 1001, kFirstCurrencyButton = 1002 };
    enum Currency : int { kCoin = 1, kBountyPoints = 2, kGuildBountyPoints = 3, kContracts = 4 };
    enum Event : int { kEventCoin = 334, kEventContract = 337, kEventBuy = 338 };
    static constexpr int kStoreWindowIndex = 131;

    HookpointStoreWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void SetHookpointCurrency(int iCurrency, UIControl* pkPressed);
    void OnControlClick(UIControl* pkControl) override;
    void ApplyVisible(bool bVisible) override;

    int GetCurrency() const { return m_iCurrency; }

private:
    int SelectedRow() const;
    ListModel* ItemModel() const;

    int m_iCurrency = kCoin;
};

// The store's list for a currency; set by the interface, nothing until then.
void SetHookpointListSwitch(void (*pfnSwitch)(int iCurrency));
