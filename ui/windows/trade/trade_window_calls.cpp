/*
 * Puts the trade, consignment and market windows behind plain functions that the interface's flat
 * calls reach through a table. The functions for the trade window look it up anew on each call, so
 * they do nothing, or give a default, while it doesn't exist. Own offers travel both ways as
 * arrays of slots and coins, whereas merchant and market rows are first packed into server item
 * records and then passed to the interface manager's calls. ConnectTradeWindowCalls installs the
 * table and has to run before the flat calls can reach this code.
 */
#include "ui/windows/trade/trade_window_calls.h"

#include <algorithm>
#include <iterator>
#include <cstring>
#include <vector>

#include "ui/manager/calls/ifm_market.h"
#include "ui/manager/calls/ifm_trade.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/dispatch/ui_slot_map.h"
#include "ui/windows/trade/server_item_record.h"
#include "ui/windows/trade/trade_links.h"
#include "ui/windows/trade/trade_window.h"
#include "ui/windows/trade/trade_window_action.h"

namespace {

// The consignment merchant's slots begin at 150.
constexpr int kFirstMerchantSlot = 150;

// The cast gives null when the index holds no window or one of another class, so callers need a
// single test for these cases and for a missing manager.
template <class Window>
Window* Panel(int iWindowIndex)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager ? dynamic_cast<Window*>(pkManager->GetWindowByIndex(iWindowIndex)) : nullptr;
}

// Copies the name without its terminator and cuts it at kServerItemNameBytes.
void PutName(ServerItemRecord& kRecord, const char* pcName)
{
    std::memcpy(kRecord.bytes, pcName, strnlen(pcName, kServerItemNameBytes));
}

void SetPartnerItems(const TradeItemRecords& records, const std::int32_t (&aiCoins)[kTradeOfferCoins])
{
    TradeWindow* pkTrade = Panel<TradeWindow>(kWindowTrade);
    if (!pkTrade)
        return;
    // Clearing first makes this a full replacement of the partner's offer instead of a merge with
    // the previous one.
    pkTrade->ClearPartnerOffer();
    pkTrade->SetPartnerItems(&records[0][0], sizeof(records));
    for (int iCoin = 0; iCoin < kTradeOfferCoins; ++iCoin)
        pkTrade->SetPartnerCoin(aiCoins[iCoin], iCoin);
}

// Slot 0 stands for a row the player does not offer; a negative slot leaves
// the row as the clearing left it.
void SetOwnItems(const std::int32_t (&aiSlots)[kTradeOfferRows], const std::int32_t (&aiCoins)[kTradeOfferCoins])
{
    TradeWindow* pkTrade = Panel<TradeWindow>(kWindowTrade);
    if (!pkTrade)
        return;
    pkTrade->ClearOwnOffer();
    for (int iRow = 0; iRow < kTradeOfferRows; ++iRow) {
        // With slots 45, 0 and -1 in the first three rows, row 0 gets slot 45, row 1 is set to -1
        // and row 2 isn't touched after the clearing.
        if (aiSlots[iRow] >= 0)
            pkTrade->SetOwnItem(iRow, aiSlots[iRow] > 0 ? aiSlots[iRow] : -1);
    }
    for (int iCoin = 0; iCoin < kTradeOfferCoins; ++iCoin)
        pkTrade->SetOwnCoin(aiCoins[iCoin], iCoin);
}

// On false the arrays haven't been written, so the caller must test the result before reading
// them.
bool GetOwnItems(std::int32_t (&aiSlots)[kTradeOfferRows], std::int32_t (&aiCoins)[kTradeOfferCoins])
{
    TradeWindow* pkTrade = Panel<TradeWindow>(kWindowTrade);
    if (!pkTrade)
        return false;
    const TradeOffer& kOffer = pkTrade->GetOffer();
    for (int iRow = 0; iRow < kTradeOfferRows; ++iRow)
        aiSlots[iRow] = kOffer.GetOwnSlot(iRow);
    std::copy(std::begin(kOffer.GetOwnCoins()), std::end(kOffer.GetOwnCoins()), aiCoins);
    return true;
}

// Without a trade window the answer is 0, which a caller can't tell from a window whose own delay
// is 0.
int AcceptDelay()
{
    const TradeWindow* pkTrade = Panel<TradeWindow>(kWindowTrade);
    return pkTrade ? static_cast<int>(pkTrade->AcceptDelay()) : 0;
}

// Switch 0 is repair and any other number is combine. GetSwitch picks by the same rule, so the two
// have to change together.
void SetSwitch(int iWhich, std::int16_t iValue)
{
    if (TradeWindow* pkTrade = Panel<TradeWindow>(kWindowTrade))
        (iWhich == 0 ? pkTrade->GetOffer().repair : pkTrade->GetOffer().combine) = iValue;
}

int GetSwitch(int iWhich)
{
    TradeWindow* pkTrade = Panel<TradeWindow>(kWindowTrade);
    if (!pkTrade)
        return 0;
    return iWhich == 0 ? pkTrade->GetOffer().repair : pkTrade->GetOffer().combine;
}

void SetTradeAcceptance(int iPlayer, int iPartner)
{
    if (TradeWindow* pkTrade = Panel<TradeWindow>(kWindowTrade))
        pkTrade->SetAcceptance(iPlayer != 0, iPartner != 0);
}

void SetTradePartnerName(const char* pcName)
{
    if (TradeWindow* pkTrade = Panel<TradeWindow>(kWindowTrade))
        pkTrade->SetTradePartnerName(pcName);
}

// The consignment merchant's items are the inventory's merchant slots.
void RefreshPlayerMerchant()
{
    std::vector<ServerItemRecord> kRecords(kConsignmentItems);
    // Record i stands for inventory slot 150 + i, so i = 3 reads slot 153. An empty slot keeps its
    // place with icon -1 instead of being skipped, which holds the later items at their own
    // positions.
    for (int i = 0; i < kConsignmentItems; ++i) {
        ServerItemRecord& kRecord = kRecords[static_cast<size_t>(i)];
        TradeItemRecord kItem;
        if (GetTradeLinks().inventoryItem(kFirstMerchantSlot + i, kItem) && kItem.name[0] != '\0') {
            PutName(kRecord, kItem.name);
            kRecord.SetField(kRecordIcon, kItem.icon);
        } else {
            kRecord.SetField(kRecordIcon, -1);
        }
    }
    IFM_SetConsignmentItems(kRecords[0].bytes, kConsignmentItems);
}

// The page is the one of the first row; a full page may have one after it.
void SetMarketRows(const MarketRowView* pkRows, int iCount)
{
    // The buffer has room for a full page however few rows arrive, so its first record can be
    // passed on even when iCount is 0.
    std::vector<ServerItemRecord> kRecords(kMarketResultRecords);
    for (int i = 0; i < iCount && i < kMarketResultRecords; ++i) {
        ServerItemRecord& kRecord = kRecords[static_cast<size_t>(i)];
        const MarketRowView& kRow = pkRows[i];
        std::memcpy(kRecord.bytes, kRow.name, strnlen(kRow.name, sizeof(kRow.name)));
        kRecord.SetField(kRecordIcon, kRow.model);
        kRecord.SetField(kRecordListing, kRow.number);
        kRecord.SetField(kRecordPrice, kRow.price);
        kRecord.SetField(kRecordOfferId, kRow.number);
    }
    // With N rows to a page, a first row numbered 2N gives page 2; if that page is full the last
    // page is given as 3, otherwise as 2. No rows give page 0 for both.
    const int iPage = iCount > 0 ? pkRows[0].number / kMarketResultRecords : 0;
    const int iLastPage = iCount == kMarketResultRecords ? iPage + 1 : iPage;
    IFM_SetMarketResults(iCount, kRecords[0].bytes, iPage, iLastPage);
}

}  // namespace

bool LookUpTradeSlot(int iSlot, TradeItemRecord& kRecord)
{
    const int iItemSlot = MapUiSlotToItemSlot(iSlot);
    // The unmapped case is tested first, so the inventory link isn't asked for kNoItemSlot and
    // kRecord stays as the caller left it.
    return iItemSlot != kNoItemSlot && GetTradeLinks().inventoryItem(iItemSlot, kRecord);
}

void ConnectTradeWindowCalls()
{
    // The table holds functions, not windows, so it can be installed before the trade window
    // exists.
    TradeWindowCalls kCalls;
    kCalls.setPartnerItems = SetPartnerItems;
    kCalls.setOwnItems = SetOwnItems;
    kCalls.getOwnItems = GetOwnItems;
    kCalls.acceptDelay = AcceptDelay;
    kCalls.setSwitch = SetSwitch;
    kCalls.getSwitch = GetSwitch;
    kCalls.setTradeAcceptance = SetTradeAcceptance;
    kCalls.setTradePartnerName = SetTradePartnerName;
    kCalls.refreshPlayerMerchant = RefreshPlayerMerchant;
    kCalls.setMarketRows = SetMarketRows;
    kCalls.clearMerchantSelection = ForgetMerchantSelection;
    SetTradeWindowCalls(kCalls);
}
