/*
 * Runs the merchant's sale window: clicks become interface events for buying, selling, appraising
 * and describing, while MerchantPaging keeps the page and quantity. The constructor looks up the
 * page lists, page count and texts in the data store, and the code below copes with those that are
 * null. Showing the window resets it to page 0, and Update polls the store's page count
 * afterwards. Page changes go through SetMerchantPage, which keeps the page number, its text and
 * the list's model in step.
 */
#include "ui/windows/trade/merchant_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ui/framework/core/ui_events.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/windows/trade/trade_links.h"
#include "util/text_table/list_model.h"

namespace {

// The kind of the drag under way: the window index it started from, -1
// when nothing is dragged.
int DragSource()
{
    const InterfaceManager* pkManager = InterfaceManager::Current();
    const DragIcon* pkDrag = pkManager ? pkManager->GetDragIcon() : nullptr;
    // An index of -1 means the icon holds nothing, so its kind is ignored then.
    return pkDrag && pkDrag->selection.index != -1 ? pkDrag->selection.kind : -1;
}

int DraggedIndex()
{
    // Call this only after DragSource has returned a real source, which proves that the manager
    // and its drag icon exist.
    const DragIcon* pkDrag = InterfaceManager::Current()->GetDragIcon();
    return pkDrag->selection.index;
}

}  // namespace

MerchantWindow::MerchantWindow(const WindowDef& kDef, UITemplateStore& kTemplates, InterfaceDataStore& kStore)
    : UIWindow(kDef, kTemplates)
{
    // The keys run from merchant_page0 to merchant_page4, one list for each page.
    for (int i = 0; i < MerchantPaging::kPages; ++i) {
        char acKey[32];
        std::snprintf(acKey, sizeof(acKey), "merchant_page%d", i);
        m_apkPages[i] = kStore.FindList(acKey);
    }
    m_pkMaxPages = kStore.FindNumber("merchant_max_pages");
    m_pkPageText = kStore.FindText("merchant_page_display");
    m_pkQuantityText = kStore.FindText("merchant_quantity");
    if (auto* pkCheck = dynamic_cast<CheckBox*>(FindControlById(kKeepQuantity)))
        pkCheck->SetChecked(false);
}

ListBox* MerchantWindow::ItemList() const { return dynamic_cast<ListBox*>(FindControlById(kItemList)); }

int MerchantWindow::SelectedRow() const
{
    const ListBox* pkList = ItemList();
    return pkList ? pkList->GetSelectedRow() : -1;
}

void MerchantWindow::WriteQuantity()
{
    if (!m_pkQuantityText)
        return;
    m_pkQuantityText->text = std::to_string(m_kPaging.GetQuantity());
    m_pkQuantityText->changed = true;
}

void MerchantWindow::OnControlClick(UIControl* pkControl)
{
    const int iId = pkControl->GetControlId();
    switch (iId) {
    case kPreviousPage:
        SetMerchantPage(m_kPaging.GetPage() - 1);
        return;
    case kNextPage:
        SetMerchantPage(m_kPaging.GetPage() + 1);
        return;
    case kBuy:
        if (const int iRow = SelectedRow(); iRow >= 0) {
            // The event carries the item's index over all pages: row 4 of page 2 is 2 * 30 + 4 =
            // 64.
            PostUIEvent(GetWindowId(), iId, kEventBuy, m_kPaging.GetQuantity(), m_kPaging.ItemIndex(iRow));
            const auto* pkCheck = dynamic_cast<CheckBox*>(FindControlById(kKeepQuantity));
            // The reset comes after the event so that the purchase still carries the chosen
            // quantity. A missing check box counts as unticked.
            if (!pkCheck || !pkCheck->IsChecked())
                m_kPaging.ResetQuantity();
        }
        WriteQuantity();
        return;
    case kSell:
    case kAppraise:
        // Only an item dragged from the backpack can be sold or appraised; a click without one
        // does nothing.
        if (DragSource() == kBackpackDragSource)
            PostUIEvent(GetWindowId(), iId, iId == kSell ? kEventSell : kEventAppraise, 1, DraggedIndex());
        return;
    case kItemList:
        if (const int iRow = SelectedRow(); iRow >= 0) {
            const int iSource = DragSource();
            InterfaceManager* pkManager = InterfaceManager::Current();
            // An item already being dragged from the quiver or backpack is kept, so clicking the
            // list does not replace it with merchant goods.
            if (pkManager && iSource != kQuiverDragSource && iSource != kBackpackDragSource)
                pkManager->BeginDrag(-1, kMerchantDragSource, m_kPaging.ItemIndex(iRow), 0, 0, 0);
        }
        return;
    case kLessQuantity:
    case kMoreQuantity:
        m_kPaging.StepQuantity(iId == kLessQuantity ? -1 : 1);
        WriteQuantity();
        return;
    default:
        UIWindow::OnControlClick(pkControl);
        return;
    }
}

void MerchantWindow::OnControlRightClick(UIControl* pkControl)
{
    if (pkControl->GetControlId() != kItemList)
        return;
    if (const int iRow = SelectedRow(); iRow >= 0)
        PostUIEvent(GetWindowId(), kItemList, kEventDescribe, 0, m_kPaging.ItemIndex(iRow));
}

void MerchantWindow::OnControlShiftClick(UIControl* pkControl)
{
    const int iId = pkControl->GetControlId();
    if (iId != kLessQuantity && iId != kMoreQuantity) {
        UIWindow::OnControlShiftClick(pkControl);
        return;
    }
    // Shift steps by ten within the same limits: 1 becomes 11, and 5 stepped down becomes 1.
    m_kPaging.StepQuantity(iId == kLessQuantity ? -10 : 10);
    WriteQuantity();
}

void MerchantWindow::ApplyVisible(bool bVisible)
{
    if (!bVisible)
        return;
    m_kPaging.Reset(m_pkMaxPages ? MerchantPaging::PageCountFrom(m_pkMaxPages->value) : 0);
    WriteQuantity();
    if (ListBox* pkList = ItemList())
        pkList->ScrollTo(0);
    // Each page is a list model of its own, so the selection is cleared in all of them, not just
    // in the one on show.
    for (ListModel* pkPage : m_apkPages)
        if (pkPage)
            pkPage->SelectRow(-1);
    // Reset has already chosen page 0, but the page text and the list's model are brought up to
    // date only here.
    SetMerchantPage(0);
}

void MerchantWindow::Update()
{
    // The last value seen starts at -1, so a first count of 0 or more is taken as a change. After
    // that, an unchanged number costs only this comparison.
    if (!m_pkMaxPages || m_pkMaxPages->value == m_fLastMaxPages)
        return;
    m_fLastMaxPages = m_pkMaxPages->value;
    m_kPaging.SetPageCount(MerchantPaging::PageCountFrom(m_fLastMaxPages));
    // Setting the same page again applies the new count to it: on page 3, a count that drops to 2
    // leads back to page 0.
    SetMerchantPage(m_kPaging.GetPage());
}

void MerchantWindow::HandleMouseWheel(UIPoint kPoint, int iLines)
{
    ListBox* pkList = ItemList();
    if (!pkList || !pkList->HitTest(kPoint))
        return;
    // A positive line count moves towards the top, and the list stops at row 0.
    pkList->ScrollTo(std::max(pkList->GetTop() - iLines, 0));
}

void MerchantWindow::SetMerchantPage(int iPage)
{
    m_kPaging.SetPage(iPage);
    ListBox* pkList = ItemList();
    if (pkList)
        pkList->ScrollTo(0);
    if (m_pkPageText) {
        char acText[64];
        m_kPaging.FormatPageText(acText, sizeof(acText), GetTradeLinks().language());
        m_pkPageText->text = acText;
        m_pkPageText->changed = true;
    }
    if (pkList) {
        // SetPage keeps the page within 0 to 4, which makes it a valid index here whatever count
        // the store gives.
        pkList->SetModel(m_apkPages[m_kPaging.GetPage()]);
        pkList->Refresh();
    }
}
