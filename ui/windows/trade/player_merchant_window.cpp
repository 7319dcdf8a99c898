/*
 * Shows one page of merchant items with the coin amounts and turns clicks into requests.
 * OnRegionClick collects the state of a running drag and passes it to OnClick, which leaves icon
 * clicks to ClickIcon and handles names and buttons itself. A request either goes out through
 * Post, as an action in selection, or first opens the money selector for an amount. Where it
 * concerns an item, the chosen slot is stored beforehand, because the action code does not carry
 * it. Item numbers run on across pages, so a row becomes m_iPage * kRows + row.
 */
#include "ui/windows/trade/player_merchant_window.h"

#include <algorithm>
#include <cstdio>

#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/pixel_font.h"
#include "ui/manager/calls/ifm_market.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/mouse/mouse_codes.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/trade/money_selector_window.h"
#include "ui/windows/trade/panel_text.h"
#include "ui/windows/trade/selection_actions.h"
#include "ui/windows/trade/trade_links.h"
#include "util/string_table.h"

namespace {

constexpr int32_t kRowTop = 24;
constexpr int32_t kRowStep = 18;
constexpr int32_t kRowHeight = 16;
constexpr int32_t kIconLeft = 8;
constexpr int32_t kIconRight = 24;
constexpr int32_t kNameRight = 326;
constexpr int32_t kNameTextX = 26;
constexpr int32_t kButtonY = 425;
constexpr int32_t kButtonWidth = 58;
constexpr int32_t kButtonHeight = 16;
constexpr int32_t kBuyX = 25;
constexpr int32_t kSetPriceX = 107;
constexpr int32_t kMoneyX = 189;
constexpr int32_t kPageButtonSize = 16;
constexpr int32_t kPreviousPageX = 270;
constexpr int32_t kNextPageX = 290;
constexpr int32_t kCoinY = 395;
// Same order as kCoinFormats and aiCoins: mithril, platinum, gold, silver, copper. One index
// serves all of them.
constexpr int32_t kCoinX[5] = {64, 110, 155, 200, 244};
constexpr int32_t kSelectorFit = 128;
constexpr int32_t kDefaultScreenWidth = 1024;
constexpr int32_t kDefaultScreenHeight = 768;
// The money selector's second button cancels (command 7).
constexpr int32_t kSelectorCancel = 7;

struct CoinFormat {
    const char* text;
    uint16_t id;
};
constexpr CoinFormat kCoinFormats[5] = {{"M: %d", 681}, {"P: %d", 682}, {"G: %d", 683}, {"S: %d", 684}, {"C: %d", 685}};

}  // namespace

PlayerMerchantWindow::PlayerMerchantWindow(UIImageElement* pkSkin, PixelFont* pkFont)
    : CellPanel(pkSkin, kWindowIndex), m_pkFont(pkFont)
{
    // IsEmpty looks for an icon of -1, so a record with icon 0 would count as an item.
    for (ServerItemRecord& kItem : m_akItems)
        kItem.SetField(kRecordIcon, -1);
    SetPlayerMerchantMoney(0, 0, 0, 0, 0);
    for (int32_t r = 0; r < kRows; ++r) {
        const int32_t iTop = kRowTop + kRowStep * r;
        // Row 0 covers 24 to 40 and row 1 starts at 42, so rows do not overlap. The icon region
        // ends at column 23 and the name region starts at 24.
        AddRegion(kIconLeft, kIconRight - 1, iTop, iTop + kRowHeight, kFirstIcon + r, kCellTypeButton, 0);
        AddRegion(kIconRight, kNameRight, iTop, iTop + kRowHeight, kFirstName + r, kCellTypeButton, 0);
    }
    for (const auto& [iX, iId] : {std::pair{kBuyX, kBuy}, {kSetPriceX, kSetPrice}, {kMoneyX, kMoney}})
        AddRegion(iX, iX + kButtonWidth - 1, kButtonY, kButtonY + kButtonHeight - 1, iId, kCellTypeButton, 0);
    // The coin line shares the id of the money button, so a click on the amounts makes the same
    // request.
    AddRegion(64, 277, 390, 420, kMoney, kCellTypeButton, 0);
    AddRegion(kPreviousPageX, kPreviousPageX + kPageButtonSize - 1, kButtonY, kButtonY + kPageButtonSize - 1,
              kPreviousPage, kCellTypeButton, 0);
    AddRegion(kNextPageX, kNextPageX + kPageButtonSize - 1, kButtonY, kButtonY + kPageButtonSize - 1, kNextPage,
              kCellTypeButton, 0);
    AddRegion(width - 16, width - 1, 0, 15, kClose, kCellTypeButton, 0);
}

// Replaces the whole stock: a count of 3 copies items 0 to 2 and empties the rest. A null pointer
// or negative count empties everything, and a count above kItems is cut. The records must lie back
// to back, kServerItemRecordBytes each. Page and selection stay as they are.
void PlayerMerchantWindow::SetPlayerMerchantItems(const uint8_t* pRecords, int32_t iCount)
{
    const int32_t iCopied = pRecords ? std::clamp(iCount, 0, kItems) : 0;
    for (int32_t i = 0; i < kItems; ++i) {
        ServerItemRecord& kItem = m_akItems[static_cast<size_t>(i)];
        if (i < iCopied) {
            std::memcpy(kItem.bytes, pRecords + static_cast<size_t>(i) * kServerItemRecordBytes,
                        kServerItemRecordBytes);
        } else {
            kItem = ServerItemRecord{};
            kItem.SetField(kRecordIcon, -1);
        }
    }
    redraw = true;
}

void PlayerMerchantWindow::SetPlayerMerchantBuyerMode(bool bBuyer)
{
    m_bBuyer = bBuyer;
    redraw = true;
}

bool PlayerMerchantWindow::IsButtonShown(int32_t iId) const { return iId == kBuy ? m_bBuyer : !m_bBuyer; }

void PlayerMerchantWindow::SetPlayerMerchantMoney(int32_t iMithril, int32_t iPlatinum, int32_t iGold,
                                                  int32_t iSilver, int32_t iCopper)
{
    const int32_t aiCoins[5] = {iMithril, iPlatinum, iGold, iSilver, iCopper};
    for (size_t i = 0; i < 5; ++i) {
        char acText[32];
        std::snprintf(acText, sizeof(acText), GetGameText(kCoinFormats[i].text, kCoinFormats[i].id), aiCoins[i]);
        m_akCoins[i] = acText;
    }
    redraw = true;
}

std::string PlayerMerchantWindow::ItemName(int32_t iItem) const
{
    return iItem >= 0 && iItem < kItems ? m_akItems[static_cast<size_t>(iItem)].Name() : std::string();
}

// An item out of range gives -1 and so counts as empty, which lets IsEmpty serve as a range check
// too.
int32_t PlayerMerchantWindow::ItemIcon(int32_t iItem) const
{
    return iItem >= 0 && iItem < kItems ? m_akItems[static_cast<size_t>(iItem)].Field(kRecordIcon) : -1;
}

bool PlayerMerchantWindow::IsEmpty(int32_t iItem) const { return ItemIcon(iItem) == -1; }

int32_t PlayerMerchantWindow::ItemCount(int32_t iItem) const
{
    if (IsEmpty(iItem))
        return 0;
    return RecordWord(m_akItems[static_cast<size_t>(iItem)].bytes, kItemCount);
}

void PlayerMerchantWindow::SelectPlayerMerchantRow(int32_t iControlId)
{
    int32_t iOffset = -1;
    if (iControlId >= kFirstName && iControlId < kFirstName + kItems)
        iOffset = iControlId - kFirstName;
    else if (iControlId >= kFirstIcon && iControlId < kFirstIcon + kItems)
        iOffset = iControlId - kFirstIcon;
    // The offset has to be tested as well as the item: on page 1 an unknown id, with offset -1,
    // would give kRows - 1, which looks like a valid item.
    const int32_t iItem = m_iPage * kRows + iOffset;
    if (iOffset < 0 || iItem >= kItems)
        return;
    m_iSelected = iItem;
    m_iDragItem = iItem;
}

void PlayerMerchantWindow::Post(int32_t iAction)
{
    selection.kind = kWindowIndex;
    selection.index = iAction;
}

// Also asks for the redraw that the page buttons in OnClick rely on to show the new page.
void PlayerMerchantWindow::Press(int32_t iId)
{
    m_iPressed = iId;
    m_iPressTimer = kPressFrames;
    redraw = true;
}

void PlayerMerchantWindow::StoreValue(int iWhich, int32_t iValue)
{
    m_aiValues[iWhich == 0 ? 0 : 1] = iValue;
    redraw = true;
}

void PlayerMerchantWindow::OpenMoneySelector(int32_t iMode, int32_t iSlot, int32_t iX, int32_t iY)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    const int32_t iScreenWidth = pkManager ? pkManager->GetScreenWidth() : kDefaultScreenWidth;
    const int32_t iScreenHeight = pkManager ? pkManager->GetScreenHeight() : kDefaultScreenHeight;
    // Recorded before the manager check, so mode, slot and place are known even when no selector
    // can be shown. With the default screen of 1024 by 768, a click at 1000, 700 gives 896, 640.
    m_kOpening = MoneySelectorOpening{iMode, iSlot, std::max(0, std::min(iX, iScreenWidth - kSelectorFit)),
                                      std::max(0, std::min(iY, iScreenHeight - kSelectorFit))};
    if (!pkManager)
        return;
    pkManager->ShowWindow(kWindowMoneySelector, true);
    IFM_ResetMoneySelector();
    if (auto* pkSelector = dynamic_cast<MoneySelectorWindow*>(pkManager->GetWindowByIndex(kWindowMoneySelector))) {
        pkSelector->SetButtonAction(MoneySelectorWindow::kFirstButton, kSlotMoneySelector, iMode);
        pkSelector->SetButtonAction(MoneySelectorWindow::kSecondButton, kSlotMoneySelector, kSelectorCancel);
    }
    // Ends the drag that may have brought the item. ClickIcon has stored its slot and count by
    // now, so nothing is lost.
    pkManager->CancelDrag(kSelectionDrag);
    if (UILayer* pkLayer = pkManager->GetLayer(kWindowMoneySelector))
        pkLayer->SetPosition(m_kOpening.x, m_kOpening.y);
}

// Without a drag, a filled icon becomes the selection and starts one. With a drag, the source
// decides: the backpack adds an item, and this window moves or swaps one. Both are for the owner's
// side only; in buyer mode a drop does nothing.
void PlayerMerchantWindow::ClickIcon(int32_t iItem, const MerchantDrag& kDrag)
{
    if (!kDrag.active) {
        if (!IsEmpty(iItem)) {
            m_iSelected = iItem;
            m_iDragItem = iItem;
            if (InterfaceManager* pkManager = InterfaceManager::Current())
                pkManager->BeginDrag(ItemIcon(iItem), kWindowIndex, iItem, 0, 0, 0);
        }
        return;
    }
    if (kDrag.sourceWindow == kBackpackWindow && !m_bBuyer) {
        if (kDrag.slot < kFirstBackpackSlot) {
            SayText("You may only add items to your consignment merchant from your inventory!", 1440);
            return;
        }
        m_iChosenSlot = kDrag.slot;
        m_iTargetSlot = iItem;
        m_iChosenCount = kDrag.count;
        OpenMoneySelector(kModeAddItem, kDrag.slot, m_iClickX, m_iClickY);
        return;
    }
    // The slot comes from the drag and not from a row of this page, so it is checked against
    // kItems here.
    if (kDrag.sourceWindow == kWindowIndex && !m_bBuyer && kDrag.slot >= 0 && kDrag.slot < kItems) {
        m_iDropTarget = iItem;
        m_iChosenSlot = kDrag.slot;
        m_iTargetSlot = iItem;
        m_iChosenCount = kDrag.count;
        // Dropping item 3 on an empty item 5 posts a move; if 5 is filled, it posts a swap.
        Post(IsEmpty(iItem) ? kActionMove : kActionSwap);
    }
}

void PlayerMerchantWindow::OnClick(int32_t iControlId, int32_t iX, int32_t iY, const MerchantDrag& kDrag)
{
    // Kept for ClickIcon, which opens the money selector at this point but is not given it.
    m_iClickX = iX;
    m_iClickY = iY;
    if (iControlId >= kFirstIcon && iControlId < kFirstIcon + kRows) {
        ClickIcon(m_iPage * kRows + iControlId - kFirstIcon, kDrag);
        return;
    }
    if (iControlId >= kFirstName && iControlId < kFirstName + kRows) {
        const int32_t iItem = m_iPage * kRows + iControlId - kFirstName;
        // A click on an empty row clears the selection, so a later price or buy click asks for an
        // item first.
        m_iSelected = IsEmpty(iItem) ? -1 : iItem;
        redraw = true;
        return;
    }
    switch (iControlId) {
    case kPreviousPage:
        Press(iControlId);
        // On the first page the button still shows as pressed but the page stays. The selection is
        // kept, so the selected item may be on a page not in view.
        if (m_iPage > 0)
            --m_iPage;
        break;
    case kNextPage:
        Press(iControlId);
        if (m_iPage < kPages - 1)
            ++m_iPage;
        break;
    case kMoney:
        Press(iControlId);
        Post(kActionRequest);
        break;
    case kSetPrice:
        Press(iControlId);
        // New stock may have emptied the item since it was selected, because
        // SetPlayerMerchantItems does not reset the selection.
        if (m_iSelected < 0 || IsEmpty(m_iSelected)) {
            SayText("Left-click on the item you want to set the price for and try again.", 1306);
            break;
        }
        m_iChosenSlot = m_iSelected;
        OpenMoneySelector(kModeSetPrice, m_iSelected, iX, iY);
        break;
    case kBuy:
        Press(iControlId);
        if (m_iSelected < 0) {
            SayText("Left-click on the item you want to buy and try again.", 1307);
            break;
        }
        m_iChosenSlot = m_iSelected;
        m_iChosenCount = 1;
        Post(kActionTake);
        break;
    case kClose:
        Post(kActionClose);
        break;
    default:
        break;
    }
}

void PlayerMerchantWindow::OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer&, InterfaceHost*)
{
    MerchantDrag kDrag;
    if (InterfaceManager* pkManager = InterfaceManager::Current()) {
        if (DragIcon* pkIcon = pkManager->GetDragIcon(); pkIcon && pkIcon->active) {
            kDrag.active = true;
            kDrag.sourceWindow = pkIcon->selection.kind;
            kDrag.slot = pkIcon->selection.index;
            // An object value of 0 or less counts as one item.
            kDrag.count = std::max(1, pkIcon->selection.object);
        }
    }
    OnClick(kRegion.cellId, iX, iY, kDrag);
}

void PlayerMerchantWindow::OnRedraw()
{
    if (source && picture)
        BlitWholeImage(*source, *picture, 0, 0);
    if (!m_pkFont || !picture)
        return;
    const char* pcTitle = GetGameText("Player Merchant", 1299);
    PixelTextSize kSize;
    m_pkFont->MeasureNarrow(pcTitle, kSize);
    m_pkFont->DrawNarrow((width - kSize.width) / 2, 4, kPanelTextColour, pcTitle, picture);
    // Draws this page's rows only; an empty item leaves the bare skin showing.
    for (int32_t r = 0; r < kRows; ++r) {
        const int32_t iItem = m_iPage * kRows + r;
        if (!IsEmpty(iItem))
            m_pkFont->DrawNarrow(kNameTextX, kRowTop + kRowStep * r, kPanelTextColour, ItemName(iItem).c_str(),
                                 picture);
    }
    for (size_t i = 0; i < 5; ++i)
        m_pkFont->DrawNarrow(kCoinX[i], kCoinY, kPanelTextColour, m_akCoins[i].c_str(), picture);
}

void PlayerMerchantWindow::OnUpdate()
{
    // At 0 no button is held down; returning here keeps the timer from going negative.
    if (m_iPressTimer == 0)
        return;
    // The redraw waits for the end of the countdown, since the pressed mark does not change before
    // then.
    if (--m_iPressTimer == 0) {
        m_iPressed = 0;
        redraw = true;
    }
}
