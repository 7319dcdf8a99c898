#pragma once

#include "ui/framework/factory/ui_window.h"
#include "ui/windows/trade/merchant_paging.h"

class CheckBox;
class InterfaceDataStore;
class ListBox;
class ListModel;
struct DataStoreText;
struct ProgressValue;

// The merchant's sale window (template "merchant"): pages of items bound to
// the data store, a quantity, and buttons that become interface events.
class MerchantWindow : public UIWindow {
public:
    enum Control : int {
        kPreviousPage = 1000,
        kNextPage = 1001,
        kBuy = 1002,
        kSell = 1003,
        kAppraise = 1004,
        kItemList = 1005,
        kLessQuantity = 1007,
        kMoreQuantity = 1008,
        kKeepQuantity = 1009,
    };
    enum Event : int { kEventBuy = 137, kEventSell = 138, kEventAppraise = 139, kEventDescribe = 140 };
    // The backpack's window index, from which sold items are dragged; the
    // merchant's own, from which its items are.
    static constexpr int kBackpackDragSource = 9;
    static constexpr int kMerchantDragSource = 16;
    static constexpr int kQuiverDragSource = 22;

    MerchantWindow(const WindowDef& kDef, UITemplateStore& kTemplates, InterfaceDataStore& kStore);

    void OnControlClick(UIControl* pkControl) override;
    void OnControlRightClick(UIControl* pkControl) override;
    void OnControlShiftClick(UIControl* pkControl) override;
    void ApplyVisible(bool bVisible) override;
    void Update() override;
    void HandleMouseWheel(UIPoint kPoint, int iLines) override;

    void SetMerchantPage(int iPage);
    const MerchantPaging& GetPaging() const { return m_kPaging; }

private:
    ListBox* ItemList() const;
    void WriteQuantity();
    int SelectedRow() const;

    MerchantPaging m_kPaging;
    ListModel* m_apkPages[MerchantPaging::kPages] = {};
    ProgressValue* m_pkMaxPages = nullptr;
    DataStoreText* m_pkPageText = nullptr;
    DataStoreText* m_pkQuantityText = nullptr;
    float m_fLastMaxPages = -1.0f;
};
