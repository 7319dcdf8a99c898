/*
 * Lets the player choose a currency, pick a row of the goods list and buy it or drag it.
 * SetHookpointCurrency is the one place that changes the currency, and it keeps the list, the
 * pressed button and the "Buy with" label in step. A purchase is only posted as an event with the
 * currency and the row. The list itself is switched through a function pointer that the interface
 * registers.
 */
#include "ui/windows/actions/hookpoint_store_window.h"

#include <cstdio>

#include "ui/framework/core/control_lookup.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/manager/core/interface_manager.h"
#include "util/text_table/list_model.h"
#include "ui/windows/trade/trade_links.h"
#include "util/string_table.h"

namespace {

// The empty default lets the window change currency before a switch has been registered.
void (*g_pfnListSwitch)(int) = [](int) {};

const char* CurrencyWord(int iCurrency)
{
    switch (iCurrency) {
    case HookpointStoreWindow::kCoin: return GetGameText("coin", 1851);
    case HookpointStoreWindow::kBountyPoints: return GetGameText("bounty points", 1852);
    case HookpointStoreWindow::kGuildBountyPoints: return GetGameText("guild bounty points", 1853);
    case HookpointStoreWindow::kContracts: return GetGameText("contracts", 1854);
    default: return "invalid";
    }
}

}  // namespace

// The pointer is called without a test, so it must not be null.
void SetHookpointListSwitch(void (*pfnSwitch)(int iCurrency)) { g_pfnListSwitch = pfnSwitch; }

HookpointStoreWindow::HookpointStoreWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {}

int HookpointStoreWindow::SelectedRow() const
{
    // A missing control or one of another type gives -1, which the callers treat as no selection;
    // the type test must come before the static_cast.
    UIControl* pkList = FindControlById(kItemList);
    if (!pkList || pkList->GetControlType() != CONTROL_TYPE_LIST_BOX)
        return -1;
    return static_cast<ListBox*>(pkList)->GetSelectedRow();
}

ListModel* HookpointStoreWindow::ItemModel() const
{
    UIControl* pkList = FindControlById(kItemList);
    if (!pkList || pkList->GetControlType() != CONTROL_TYPE_LIST_BOX)
        return nullptr;
    return static_cast<ListBox*>(pkList)->GetModel();
}

void HookpointStoreWindow::SetHookpointCurrency(int iCurrency, UIControl* pkPressed)
{
    m_iCurrency = iCurrency;
    g_pfnListSwitch(iCurrency);
    // The four buttons act as a radio group: the one that is pkPressed is pressed and the others
    // are released. With a null pkPressed all of them end up released.
    for (int i = 0; i < 4; ++i)
        if (auto* pkButton = dynamic_cast<ButtonBase*>(FindControlById(kFirstCurrencyButton + i)))
            pkButton->SetPressed(pkButton == pkPressed);
    if (auto* pkLabel = FindControlOfType<Label>(*this, kBuyWithLabel, CONTROL_TYPE_LABEL)) {
        char acText[128];
        std::snprintf(acText, sizeof(acText), GetGameText("Buy with %s", 1830), CurrencyWord(iCurrency));
        pkLabel->SetText(-1, acText);
    }
}

void HookpointStoreWindow::ApplyVisible(bool bVisible)
{
    // Each time the window is shown it starts again with coin, whatever currency was chosen
    // before.
    if (bVisible)
        SetHookpointCurrency(kCoin, FindControlById(kFirstCurrencyButton));
}

void HookpointStoreWindow::OnControlClick(UIControl* pkControl)
{
    if (!pkControl)
        return;
    const int iEvent = pkControl->GetClickEvent();
    if (iEvent >= kEventCoin && iEvent <= kEventContract) {
        // Works because the events and the currencies run in the same order without gaps: event
        // 336 gives 336 - 334 + 1 = 3, guild bounty points.
        SetHookpointCurrency(iEvent - kEventCoin + kCoin, pkControl);
        return;
    }
    if (iEvent == kEventBuy) {
        const int iRow = SelectedRow();
        if (iRow >= 0)
            PostUIEvent(GetWindowId(), pkControl->GetControlId(), kEventBuy, m_iCurrency, iRow);
        else
            SayText("No item selected for purchase!", 1913);
        // A click on a list row also starts a drag, so the buy button ends that drag whether or
        // not a row was selected.
        if (InterfaceManager* pkManager = InterfaceManager::Current())
            pkManager->CancelDrag(kStoreWindowIndex);
        // The selection is cleared only after the row has been read and posted; a second purchase
        // needs a new selection.
        if (ListModel* pkModel = ItemModel())
            pkModel->SelectRow(-1);
        return;
    }
    if (pkControl->GetControlId() == kItemList) {
        const int iRow = SelectedRow();
        ListModel* pkModel = ItemModel();
        ListCellData kCell;
        InterfaceManager* pkManager = InterfaceManager::Current();
        // The drag takes its icon from the row's first column and carries the row as its index;
        // without a selected row or that cell no drag starts.
        if (iRow >= 0 && pkModel && pkManager && pkModel->GetCell(kCell, iRow, 0))
            pkManager->BeginDrag(kCell.iconId, kStoreWindowIndex, iRow, 0, 0, 0);
        return;
    }
    UIWindow::OnControlClick(pkControl);
}
