/*
 * Shows vault slots as one long list or page by page, and turns clicks into drags, drops and
 * amount questions. The selected row counts within the shown page, while events, drags and slot
 * lookups use an index over the whole vault; SlotOfSelectedRow converts between them. ShowPage
 * binds the list to the right store model, and the paging controls and ResetPage lead there.
 * ClickOnList decides between dropping and picking up. The window doesn't move items itself: it
 * posts events or opens the value chooser, whose inputs it writes to the store.
 */
#include "ui/manager/windows/vault_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ui/framework/core/ui_events.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/data/store_access.h"
#include "util/string_table.h"
#include "util/text_table/list_model.h"

namespace {

constexpr const char* kSlotList = "vault_items";
constexpr const char* kPageListFormat = "vault_page%d";
constexpr const char* kPageText = "vault_page";
// The value chooser's numbers and title, and the panel number that makes
// its accept report a vault amount.
constexpr const char* kChooserPanel = "value_chooser_event_panel";
constexpr const char* kChooserQuantity = "value_chooser_qty";
constexpr const char* kChooserMaximum = "value_chooser_max_qty";
constexpr const char* kChooserTitle = "value_item_title";
constexpr int kIconColumn = 0;
constexpr int kTextColumn = 1;
constexpr int kNoIcon = -1;

// Hidden controls are disabled too, and a null control is accepted, so callers can pass a lookup
// result directly.
void Show(UIControl* pkControl, bool bShow)
{
    if (!pkControl)
        return;
    pkControl->SetVisible(bShow);
    pkControl->SetDisabled(!bShow);
}

}  // namespace

VaultWindow::VaultWindow(const WindowDef& kDef, UITemplateStore& kStore, InterfaceDataStore* pkValues)
    : UIWindow(kDef, kStore),
      m_pkList(ControlCast::AsListBox(FindControlById(kListControl))),
      m_pkCaption(ControlCast::AsLabel(FindControlById(kPageCaption))),
      m_pkValues(pkValues)
{
    SetPaged(false);
}

VaultWindow::~VaultWindow() = default;

ListModel* VaultWindow::List(const char* pcKey) const { return m_pkValues ? m_pkValues->FindList(pcKey) : nullptr; }

// The page index goes into the key counted from 0, whereas the caption shows it plus one.
ListModel* VaultWindow::PageList(int iPage) const { return List(IndexedKey(kPageListFormat, iPage).c_str()); }

// Without a data store the count is 0, which stops both page buttons in OnControlClick.
int VaultWindow::PageCount() const { return m_pkValues ? m_pkValues->vaultPageCount : 0; }

void VaultWindow::SetPaged(bool bOn)
{
    m_bPaged = bOn;
    // The check box is set from the flag here because the constructor also calls this, without any
    // click on the toggle.
    if (CheckBox* pkToggle = ControlCast::AsCheckBox(FindControlById(kPagingToggle)))
        pkToggle->SetChecked(bOn);
    ShowPagingControls();
    ResetPage();
}

void VaultWindow::ResetPage()
{
    if (!m_pkList)
        return;
    m_pkList->ScrollTo(0);
    ShowPage(0);
}

void VaultWindow::ShowPagingControls()
{
    Show(FindControlById(kPreviousPage), m_bPaged);
    Show(FindControlById(kNextPage), m_bPaged);
    if (m_pkCaption)
        m_pkCaption->SetVisible(m_bPaged);
}

// Binds the list to the page's slot list (or the whole list when not
// paged) and captions the page, counted from 1.
void VaultWindow::ShowPage(int iPage)
{
    m_iPage = iPage;
    if (m_pkValues) {
        char acCaption[64];
        std::snprintf(acCaption, sizeof(acCaption), GetGameText("Page %d", 1839), iPage + 1);
        SetStoreText(*m_pkValues, kPageText, acCaption);
    }
    if (m_pkList) {
        ListModel* pkModel = m_bPaged ? PageList(iPage) : List(kSlotList);
        // When the store has no such list, the control keeps the model it had.
        if (pkModel)
            m_pkList->SetModel(pkModel);
    }
}

// Row 3 on page index 2 is slot 3 + 2 * kPageRows; unpaged, row and slot are the same.
int VaultWindow::SlotOfSelectedRow() const
{
    const int iRow = m_pkList ? m_pkList->GetSelectedRow() : -1;
    return m_bPaged ? iRow + kPageRows * m_iPage : iRow;
}

bool VaultWindow::IsValidRow(int iRow) const
{
    if (iRow < 0 || !m_pkList)
        return false;
    // A page accepts any row below kPageRows, whatever its model holds; the whole list is limited
    // by its model's row count.
    if (m_bPaged)
        return iRow < kPageRows;
    const ListModel* pkModel = m_pkList->GetModel();
    return pkModel && iRow < pkModel->RowCount();
}

int VaultWindow::GetSlotValue(int iSlot) const
{
    // Reads the whole list even while a page is shown, so iSlot must be the vault-wide index.
    ListModel* pkList = List(kSlotList);
    ListCellData kCell;
    if (!pkList || !pkList->GetCell(kCell, iSlot, kTextColumn))
        return 0;
    return kCell.value;
}

// Returns the position just past the terminator, or pcBuffer with nothing written when there is no
// text or no room. Longer text is cut: "Sword" with size 4 stores "Swo" and returns pcBuffer + 4.
char* VaultWindow::GetSlotText(int iSlot, char* pcBuffer, std::size_t uiSize) const
{
    ListModel* pkList = List(kSlotList);
    ListCellData kCell;
    if (!pcBuffer || uiSize == 0 || !pkList || !pkList->GetCell(kCell, iSlot, kTextColumn) || !kCell.text)
        return pcBuffer;
    const std::size_t uiLength = std::min(std::strlen(kCell.text), uiSize - 1);
    std::memcpy(pcBuffer, kCell.text, uiLength);
    pcBuffer[uiLength] = '\0';
    return pcBuffer + uiLength + 1;
}

// Kept for ClickOnList and AskAmount, which add it to the window's screen position to place the
// drag icon and the chooser.
void VaultWindow::HandleMouseMove(UIPoint kLocal) { m_kPointer = kLocal; }

void VaultWindow::HandleMouseWheel(UIPoint kLocal, int iNotches)
{
    if (!m_pkList || !m_pkList->HitTest(kLocal))
        return;
    // Positive notches move towards the top. A step that would pass it is dropped whole: from top
    // row 2, three notches leave the list at 2.
    const int iTop = m_pkList->GetTop() - iNotches;
    if (iTop >= 0)
        m_pkList->ScrollTo(iTop);
}

void VaultWindow::OnControlClick(UIControl* pkControl)
{
    if (!m_pkList)
        return;
    const int iPages = PageCount();
    switch (pkControl->GetControlId()) {
    case kListControl:
        ClickOnList();
        return;
    case kPagingToggle:
        SetPaged(!m_bPaged);
        return;
    case kPreviousPage:
        // Paging wraps round: with 5 pages, previous from index 0 shows 4 and next from 4 shows 0.
        // The count test keeps an empty vault from asking for page -1.
        if (iPages > 0)
            ShowPage(m_iPage <= 0 ? iPages - 1 : m_iPage - 1);
        return;
    case kNextPage:
        if (iPages > 0)
            ShowPage(m_iPage >= iPages - 1 ? 0 : m_iPage + 1);
        return;
    default:
        UIWindow::OnControlClick(pkControl);
        return;
    }
}

void VaultWindow::OnControlRightClick(UIControl* pkControl)
{
    if (m_pkList && pkControl == m_pkList)
        PostUIEvent(GetWindowId(), kListControl, kSlotRightClickEvent, 0, SlotOfSelectedRow());
}

void VaultWindow::ApplyVisible(bool bVisible)
{
    // Or-ed in so that a hide leaves the flag set for OnHide, which alone clears it after
    // reporting the close.
    m_bShownSinceClosed |= bVisible;
    ResetPage();
}

// Only a window that was shown is reported closed: the interface hides the
// hidden window as it starts and as it reads the layout file.
void VaultWindow::OnHide()
{
    if (!m_bShownSinceClosed)
        return;
    m_bShownSinceClosed = false;
    PostUIEvent(GetWindowId(), 0, kClosedEvent, 0, 0);
}

// A drop on the slot under the click, or the slot's item picked up.
void VaultWindow::ClickOnList()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return;
    const int iRow = m_pkList->GetSelectedRow();
    const int iSlot = SlotOfSelectedRow();
    const DragIcon* pkDrag = pkManager->GetDragIcon();
    // The kind is -1 when nothing is being dragged, which leads to the pick-up at the end.
    const int iKind = pkManager->IsDragging() && pkDrag ? pkDrag->selection.kind : -1;
    const bool bItem = iKind == kDragKindVault || iKind == kDragKindInventory;
    // The row is tested, not the slot: on a later page, no selection (-1) can still convert to a
    // slot that isn't negative.
    const bool bValid = IsValidRow(iRow);
    if (bItem && bValid) {
        const int iCount = DraggedStackCount(pkDrag->selection);
        if (iCount > 1 && m_bAmountChoice) {
            AskAmount(iSlot, iCount);
            // Ended only after AskAmount, which reads the dragged item's selection for the
            // chooser's title.
            pkManager->SetDragActive(false);
        } else {
            PostUIEvent(GetWindowId(), kListControl, kDropEvent, 0, iSlot);
        }
        return;
    }
    // An item gets here only when its row is invalid. An ability is refused on every row, but the
    // message appears only for an invalid one.
    if (bItem || iKind == kDragKindAbility) {
        if (!bValid)
            pkManager->AddSystemLine(GetGameText("That is not a valid vault slot!", 1840), 0);
        return;
    }
    ListModel* pkModel = m_pkList->GetModel();
    ListCellData kCell;
    // The icon is read by row from the bound model, which may be a single page, while the drag
    // started below carries the vault-wide slot.
    if (!pkModel || !pkModel->GetCell(kCell, iRow, kIconColumn) || kCell.iconId == kNoIcon)
        return;
    const UIPoint kScreen = GetScreenPosition() + m_kPointer;
    pkManager->BeginDrag(kCell.iconId, kDragKindVault, iSlot, 1, kScreen.x, kScreen.y);
}

// A vault item's count is the value in its text column; an inventory item's comes from the stats
// window through the window factory's function. A missing source or a negative count gives 0, so
// ClickOnList posts the drop without asking for an amount.
int VaultWindow::DraggedStackCount(const DragSelection& kDragged) const
{
    if (kDragged.kind == kDragKindVault)
        return std::max(GetSlotValue(kDragged.index), 0);
    InterfaceManager* pkManager = InterfaceManager::Current();
    GridPanel* pkStats = pkManager ? pkManager->GetWindowByIndex(kWindowStats) : nullptr;
    const auto pfnCount = GetWindowFactory().inventoryStackCount;
    return pkStats && pfnCount ? std::max(pfnCount(*pkStats, kDragged.index), 0) : 0;
}

// The value chooser asks how many of the stack go to the slot; its accept
// reports the amount with the row selected in "vault_items".
void VaultWindow::AskAmount(int iSlot, int iCount)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager || !m_pkValues)
        return;
    // Selected in the whole list even when a page is displayed, because iSlot counts over the
    // entire vault.
    if (ListModel* pkSlots = List(kSlotList))
        pkSlots->SelectRow(iSlot);
    char acName[128] = {};
    // Only a vault item's name can be looked up here; an item from the inventory leaves the title
    // empty.
    if (const DragIcon* pkDrag = pkManager->GetDragIcon(); pkDrag && pkDrag->selection.kind == kDragKindVault)
        GetSlotText(pkDrag->selection.index, acName, sizeof(acName));
    SetStoreText(*m_pkValues, kChooserTitle, acName);
    SetStoreNumber(*m_pkValues, kChooserPanel, static_cast<float>(kDragKindVault));
    SetStoreNumber(*m_pkValues, kChooserMaximum, static_cast<float>(iCount));
    // The quantity starts at the full stack, equal to the maximum.
    SetStoreNumber(*m_pkValues, kChooserQuantity, static_cast<float>(iCount));
    const UIPoint kScreen = GetScreenPosition() + m_kPointer;
    pkManager->MoveValueChooser(kScreen.x, kScreen.y);
    pkManager->ShowWindow(kWindowValueChooser, true);
}
