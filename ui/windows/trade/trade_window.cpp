/*
 * Draws the trade panel and turns clicks and drops on it into selection codes. Data enters
 * m_kOffer through methods that set redraw, and item changes also pass the clock's time, which
 * restarts the offer's accept timer. OnRedraw then paints the panel from the offer and rebuilds
 * the hot regions, so drawn rows and clickable rows come from the same state. OnRegionClick leaves
 * a button code in selection.index, one of those ApplyTradeButton carries out.
 */
#include "ui/windows/trade/trade_window.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/draw/list_icon.h"
#include "ui/framework/text/pixel_font.h"
#include "ui/windows/trade/panel_text.h"
#include "ui/manager/core/icon_sheets.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/mouse/mouse_codes.h"
#include "ui/manager/skins/skin_loader.h"
#include "ui/windows/trade/trade_rules.h"
#include "ui/windows/trade/trade_window_calls.h"
#include "util/string_table.h"

namespace {

// The button images and their click regions are both built from these values, so changing one
// moves or resizes the two together.
constexpr int32_t kButtonX = 162;
constexpr int32_t kAcceptY = 215;
constexpr int32_t kCancelY = 235;
// The button sheet's cells of the accept and cancel buttons.
constexpr int kAcceptCell = 12;
constexpr int kCancelCell = 13;
constexpr int32_t kButtonWidth = 58;
constexpr int32_t kButtonHeight = 16;
// Left edges of the coin fields, used for the text and the click regions. The right edges below
// are inclusive: the partner's first coin covers 6 to 32.
constexpr int32_t kPartnerCoinX[kTradeCoins] = {6, 40, 70, 105, 135};
constexpr int32_t kOwnCoinX[kTradeCoins] = {226, 260, 290, 325, 355};
constexpr int32_t kPartnerCoinRight[kTradeCoins] = {32, 66, 96, 131, 161};
constexpr int32_t kOwnCoinRight[kTradeCoins] = {252, 286, 316, 351, 381};
// A coin's region id is its base plus its index, 10 to 14 for the partner and 30 to 34 for the
// player, which keeps clear of the partner rows' ids 0 to 9.
constexpr int32_t kFirstPartnerCoinId = 10;
constexpr int32_t kFirstOwnCoinId = 30;
constexpr int32_t kIconWidth = 16;
constexpr int32_t kNameWidth = 120;
constexpr int32_t kPartnerMarkX = 144;
constexpr int32_t kPlayerMarkX = 222;
// The drag kind of an inventory item.
constexpr int32_t kInventoryDrag = 9;

}  // namespace

// Takes the positions a skin may move from its "tradewindow" settings. The buttons, coins and
// accept marks are not among them and keep the constants above.
TradeWindowLayout TradeWindowLayout::FromSkin()
{
    TradeWindowLayout k;
    k.checkBoxTop = SkinLoader::GetSkinSetting(0, "tradewindow", "CheckBoxTop");
    k.itemStart = SkinLoader::GetSkinSetting(0, "tradewindow", "ItemStart");
    k.timerX = SkinLoader::GetSkinSetting(0, "tradewindow", "TimerX");
    k.timerY = SkinLoader::GetSkinSetting(0, "tradewindow", "TimerY");
    k.itemLeftX = SkinLoader::GetSkinSetting(0, "tradewindow", "ItemLeftX");
    k.itemRightX = SkinLoader::GetSkinSetting(0, "tradewindow", "ItemRightX");
    return k;
}

TradeWindow::TradeWindow(UIImageElement* pkSkin, int32_t iCode, const TradeWindowLayout& kLayout, PixelFont* pkFont,
                         const IconSheetSet* pkIcons, TradeSlotLookup pfnLookup, uint32_t (*pfnClockMs)(),
                         UITexture* pkButtons)
    : CellPanel(pkSkin, iCode),
      m_kLayout(kLayout),
      m_pkFont(pkFont),
      m_pkIcons(pkIcons),
      m_pfnLookup(pfnLookup),
      m_pfnClockMs(pfnClockMs)
{
    // Without a button sheet no images are added, but AddRegions still makes both button areas
    // clickable.
    if (pkButtons)
        for (const auto& [iCell, iY] : {std::pair{kAcceptCell, kAcceptY}, std::pair{kCancelCell, kCancelY}})
            GetCells().PushBack(
                std::make_unique<ListCellImage>(pkButtons, iCell, kButtonX, iY, kButtonWidth, kButtonHeight));
    // Built here as well as in OnRedraw, so that the regions exist before the first redraw.
    AddRegions();
    redraw = true;
}

void TradeWindow::SetTradePartnerName(const char* pcName)
{
    m_kOffer.SetPartnerName(pcName);
    redraw = true;
}

void TradeWindow::SetPartnerItems(const uint8_t* pucRecords, size_t uiSize)
{
    m_kOffer.SetPartnerItems(pucRecords, uiSize, m_pfnClockMs());
    redraw = true;
}

void TradeWindow::SetPartnerCoin(int32_t iValue, int iCoin)
{
    m_kOffer.SetPartnerCoin(iValue, iCoin);
    redraw = true;
}

void TradeWindow::SetOwnCoin(int32_t iValue, int iCoin)
{
    m_kOffer.SetOwnCoin(iValue, iCoin);
    redraw = true;
}

void TradeWindow::SetOwnItem(int iRow, int iSlot)
{
    m_kOffer.SetOwnItem(iRow, iSlot, Lookup(), m_pfnClockMs());
    redraw = true;
}

void TradeWindow::AddOwnOffer(int iCode, int32_t iAmount)
{
    if (!m_kOffer.AddOwnOffer(iCode, iAmount, Lookup(), m_pfnClockMs()))
        return;
    // Reports the change to whoever reads the selection; ApplyTradeButton answers this code by
    // sending the offer. A refused drop returns above and reports nothing.
    selection.index = kTradeContentsChanged;
    redraw = true;
}

void TradeWindow::RemoveOwnItem(int iRow)
{
    m_kOffer.RemoveOwnItem(iRow, m_pfnClockMs());
    redraw = true;
}

void TradeWindow::ClearOwnOffer()
{
    m_kOffer.ClearOwnOffer(m_pfnClockMs());
    redraw = true;
}

void TradeWindow::ClearPartnerOffer()
{
    m_kOffer.ClearPartnerOffer(m_pfnClockMs());
    redraw = true;
}

void TradeWindow::ClearTrade()
{
    m_kOffer.ClearTrade(m_pfnClockMs());
    // Both accept marks belong to the cleared trade and go with it. This call also sets redraw, so
    // it is not set separately.
    SetAcceptance(false, false);
}

void TradeWindow::SetAcceptance(bool bPlayer, bool bPartner)
{
    m_bPlayerAccepted = bPlayer;
    m_bPartnerAccepted = bPartner;
    redraw = true;
}

// A window built without a lookup of its own uses LookUpTradeSlot.
TradeSlotLookup TradeWindow::Lookup() const { return m_pfnLookup ? m_pfnLookup : LookUpTradeSlot; }

// Handles a click made while an inventory item is dragged over an own row. The row clicked does
// not matter, as AddOwnOffer takes the first empty one. False leaves the click to OnRegionClick's
// ordinary handling.
bool TradeWindow::TakeDroppedItem(const HotRegion& kRegion)
{
    // Partner rows use the same two region types, so only the id tells the sides apart: theirs are
    // the row numbers 0 to 9, own rows start at kFirstOwnItemId.
    if ((kRegion.cellType != kItemRegion && kRegion.cellType != kNameRegion) || kRegion.cellId < kFirstOwnItemId)
        return false;
    InterfaceManager* pkManager = InterfaceManager::Current();
    const DragIcon* pkDrag = pkManager ? pkManager->GetDragIcon() : nullptr;
    if (!pkDrag || pkDrag->selection.kind != kInventoryDrag || pkDrag->selection.index == -1)
        return false;
    // The slot is read before the drag is cancelled, as the drag icon should not be relied on
    // afterwards.
    const int iSlot = pkDrag->selection.index;
    pkManager->CancelDrag(kSelectionDrag);
    AddOwnOffer(iSlot, 0);
    // The click counts as handled even when the offer refuses the slot, because the drag is
    // already over.
    return true;
}

void TradeWindow::OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer&, InterfaceHost*)
{
    // A drop is tried first, so that the same click is not also read as a button.
    if (TakeDroppedItem(kRegion))
        return;
    switch (kRegion.cellId) {
    case kTradeButtonAccept:
        // Accepting waits for the timer that every change restarts.
        selection.index = AcceptDelay() == 0 ? kTradeButtonAccept : kTradeButtonAcceptBlocked;
        break;
    case kTradeButtonCancel:
        selection.index = kTradeButtonCancel;
        // Clearing does not touch selection.index, so the cancel code set above stays for the
        // reader.
        ClearTrade();
        break;
    case kTradeButtonRepair:
    case kTradeButtonCombine:
        // Only the code is passed on; the flag is flipped when ApplyTradeButton handles it.
        selection.index = kRegion.cellId;
        break;
    default:
        break;
    }
}

void TradeWindow::OnClose()
{
    // Closing clears the trade as cancelling does, but under its own code.
    selection.index = kTradeButtonClose;
    ClearTrade();
}

void TradeWindow::AddRegions()
{
    // The regions are rebuilt from nothing each time, because the partner's depend on which rows
    // are filled.
    ClearRegions();
    AddRegion(0, 9, 0, 9, kCellIdMoveHandle, kCellTypeButton, 0);
    AddRegion(width - 10, width - 1, 0, 9, kCellIdClose, kCellTypeButton, 0);
    AddRegion(kButtonX, kButtonX + kButtonWidth - 1, kAcceptY, kAcceptY + kButtonHeight - 1, kTradeButtonAccept,
              kCellTypeButton, 0);
    AddRegion(kButtonX, kButtonX + kButtonWidth - 1, kCancelY, kCancelY + kButtonHeight - 1, kTradeButtonCancel,
              kCellTypeButton, 0);
    // Partner rows are packed: an empty one takes no height, yet the id remains the row number.
    // With rows 0 and 2 filled, row 2 lies directly under row 0 and still has id 2. OnRedraw steps
    // iY in the same way, and the two loops must stay alike or clicks would hit the wrong item.
    int32_t iY = m_kLayout.itemStart;
    for (int iRow = 0; iRow < TradeOffer::kRows; ++iRow) {
        if (m_kOffer.GetPartnerItem(iRow).name[0] == '\0')
            continue;
        const int32_t iX = m_kLayout.itemLeftX;
        AddRegion(iX, iX + kIconWidth - 1, iY, iY + kRowHeight - 1, iRow, kItemRegion, 0);
        AddRegion(iX + kIconWidth, iX + kIconWidth + kNameWidth - 1, iY, iY + kRowHeight - 1, iRow, kNameRegion, 0);
        iY += kRowHeight;
    }
    // Every own row gets its regions at a fixed height, filled or not, so that an item can be
    // dropped on an empty one.
    for (int iRow = 0; iRow < TradeOffer::kRows; ++iRow) {
        const int32_t iX = m_kLayout.itemRightX;
        const int32_t iTop = m_kLayout.itemStart + iRow * kRowHeight;
        AddRegion(iX, iX + kIconWidth - 1, iTop, iTop + kRowHeight - 1, kFirstOwnItemId + iRow, kItemRegion, 0);
        AddRegion(iX + kIconWidth, iX + kIconWidth + kNameWidth - 1, iTop, iTop + kRowHeight - 1,
                  kFirstOwnItemId + iRow, kNameRegion, 0);
    }
    for (int i = 0; i < kTradeCoins; ++i) {
        AddRegion(kPartnerCoinX[i], kPartnerCoinRight[i], kCoinY, 237, kFirstPartnerCoinId + i, kCellTypeButton, 0);
        AddRegion(kOwnCoinX[i], kOwnCoinRight[i], kCoinY, 249, kFirstOwnCoinId + i, kCellTypeButton, 0);
    }
    AddRegion(5, 50, 205, 217, kTradeButtonRepair, kCellTypeButton, 0);
    AddRegion(55, 100, 205, 217, kTradeButtonCombine, kCellTypeButton, 0);
}

void TradeWindow::DrawText(int32_t iX, int32_t iY, const char* pcText)
{
    if (m_pkFont)
        m_pkFont->DrawNarrow(iX, iY, kPanelTextColour, pcText, picture);
}

void TradeWindow::DrawIcon(int32_t iIcon, int32_t iX, int32_t iY)
{
    // A negative icon means there is none; an empty TradeItemRecord starts with -1.
    if (m_pkIcons && iIcon >= 0)
        m_pkIcons->SetIcon(*picture, iIcon, iX, iY);
}

void TradeWindow::OnRedraw()
{
    // The background goes first and covers what the last redraw left, since texts and icons are
    // drawn over it.
    BlitWholeImage(*source, *picture, 0, 0);
    AddRegions();
    if (m_kOffer.GetPartnerName()[0] != '\0')
        DrawText(28, 3, m_kOffer.GetPartnerName());
    int32_t iY = m_kLayout.itemStart;
    for (int iRow = 0; iRow < TradeOffer::kRows; ++iRow) {
        const TradeItemRecord& kItem = m_kOffer.GetPartnerItem(iRow);
        if (kItem.name[0] == '\0')
            continue;
        DrawIcon(kItem.icon, m_kLayout.itemLeftX, iY);
        // The name starts 17 to the right, one pixel clear of the 16-pixel icon.
        DrawText(m_kLayout.itemLeftX + 17, iY + 2, kItem.name);
        iY += kRowHeight;
    }
    for (int iRow = 0; iRow < TradeOffer::kRows; ++iRow) {
        const int32_t iSlot = m_kOffer.GetOwnSlot(iRow);
        const TradeItemRecord& kItem = m_kOffer.GetOwnItem(iRow);
        // Only backpack slots with an icon are drawn. Other rows stay in the offer and keep their
        // place, since iTop comes from the row number and not from a running height.
        if (iSlot < 40 || iSlot > 79 || kItem.icon < 0)
            continue;
        const int32_t iTop = m_kLayout.itemStart + iRow * kRowHeight;
        DrawIcon(kItem.icon, m_kLayout.itemRightX, iTop);
        DrawText(m_kLayout.itemRightX + 17, iTop + 2, kItem.name);
    }
    for (int i = 0; i < kTradeCoins; ++i) {
        // Sixteen bytes hold any 32-bit value: the longest, -2147483648, takes eleven characters
        // and a terminator.
        char acValue[16];
        std::snprintf(acValue, sizeof(acValue), "%d", static_cast<int>(m_kOffer.GetPartnerCoins()[i]));
        DrawText(kPartnerCoinX[i], kCoinY, acValue);
        std::snprintf(acValue, sizeof(acValue), "%d", static_cast<int>(m_kOffer.GetOwnCoins()[i]));
        DrawText(kOwnCoinX[i], kCoinY, acValue);
    }
    DrawText(17, m_kLayout.checkBoxTop, GetGameText("Repair", 924));
    DrawText(67, m_kLayout.checkBoxTop, GetGameText("Combine", 1014));
    DrawListIcon(*picture, 5, m_kLayout.checkBoxTop, m_kOffer.repair != 0);
    DrawListIcon(*picture, 50, m_kLayout.checkBoxTop, m_kOffer.combine != 0);
    // The marks stand on either side of the accept button, which covers 162 to 219: the partner's
    // at 144, the player's at 222. They show what SetAcceptance stored last.
    DrawListIcon(*picture, kPartnerMarkX, kAcceptY, m_bPartnerAccepted);
    DrawListIcon(*picture, kPlayerMarkX, kAcceptY, m_bPlayerAccepted);
}
