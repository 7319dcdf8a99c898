#include "ui/windows/trade/trade_window_calls.h"

#include <array>
#include <cstring>
#include <vector>

#include "ui/manager/calls/ifm_trade.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/dispatch/ui_slot_map.h"
#include "ui/windows/trade/player_market_results_window.h"
#include "ui/windows/trade/player_merchant_window.h"
#include "ui/windows/trade/server_item_record.h"
#include "ui/windows/trade/trade_links.h"
#include "ui/windows/trade/trade_window.h"
#include "ui/windows/trade/trade_window_action.h"

namespace {

// The consignment merchant's slots begin at 150.
constexpr int kFirstMerchantSlot = 150;

template <class Window>
Window* Panel(int iWindowIndex)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager ? dynamic_cast<Window*>(pkManager->GetWindowByIndex(iWindowIndex)) : nullptr;
}

void PutName(ServerItemRecord& kRecord, const char* pcName)
{
    std::memcpy(kRecord.bytes, pcName, strnlen(pcName, kServerItemNameBytes));
}

void SetTradeLists(const std::int32_t (&aiSlots)[kTradeLines], const TradeItemLine (&akItems)[kTradeLines])
{
    TradeWindow* pkTrade = Panel<TradeWindow>(kWindowTrade);
    if (!pkTrade)
        return;
    std::array<ServerItemRecord, kTradeLines> akRecords{};
    for (int i = 0; i < kTradeLines; ++i) {
        PutName(akRecords[static_cast<size_t>(i)], akItems[i].name);
        akRecords[static_cast<size_t>(i)].SetField(kRecordIcon, akItems[i].name[0] != '\0' ? akItems[i].model : -1);
    }
    pkTrade->ClearPartnerOffer();
    pkTrade->SetPartnerItems(akRecords[0].bytes, sizeof(akRecords));
    // Slot 0 stands for a row the player does not offer.
    for (int iRow = 0; iRow < kTradeLines; ++iRow)
        pkTrade->SetOwnItem(iRow, aiSlots[iRow] > 0 ? aiSlots[iRow] : -1);
    pkTrade->GetOffer().CompactOwnRows();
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

void RefreshPlayerMerchant()
{
    PlayerMerchantWindow* pkMerchant = Panel<PlayerMerchantWindow>(kWindowPlayerMerchant);
    if (!pkMerchant)
        return;
    std::vector<ServerItemRecord> kRecords(PlayerMerchantWindow::kItems);
    for (int i = 0; i < PlayerMerchantWindow::kItems; ++i) {
        ServerItemRecord& kRecord = kRecords[static_cast<size_t>(i)];
        TradeItemRecord kItem;
        if (GetTradeLinks().inventoryItem(kFirstMerchantSlot + i, kItem) && kItem.name[0] != '\0') {
            PutName(kRecord, kItem.name);
            kRecord.SetField(kRecordIcon, kItem.icon);
        } else {
            kRecord.SetField(kRecordIcon, -1);
        }
    }
    pkMerchant->SetPlayerMerchantItems(kRecords[0].bytes, PlayerMerchantWindow::kItems);
}

// The page is the one of the first row; a full page may have one after it.
void SetMarketRows(const MarketRowView* pkRows, int iCount)
{
    PlayerMarketResultsWindow* pkResults = Panel<PlayerMarketResultsWindow>(kWindowMarketResults);
    if (!pkResults)
        return;
    std::vector<ServerItemRecord> kRecords(PlayerMarketResultsWindow::kOffers);
    for (int i = 0; i < iCount && i < PlayerMarketResultsWindow::kOffers; ++i) {
        ServerItemRecord& kRecord = kRecords[static_cast<size_t>(i)];
        const MarketRowView& kRow = pkRows[i];
        std::memcpy(kRecord.bytes, kRow.name, strnlen(kRow.name, sizeof(kRow.name)));
        kRecord.SetField(kRecordIcon, kRow.model);
        kRecord.SetField(kRecordListing, kRow.number);
        kRecord.SetField(kRecordPrice, kRow.price);
        kRecord.SetField(kRecordOfferId, kRow.number);
    }
    const int iPage = iCount > 0 ? pkRows[0].number / PlayerMarketResultsWindow::kOffers : 0;
    const int iLastPage = iCount == PlayerMarketResultsWindow::kOffers ? iPage + 1 : iPage;
    pkResults->SetMarketResults(kRecords[0].bytes, iCount, iPage, iLastPage);
}

}  // namespace

bool LookUpTradeSlot(int iSlot, TradeItemRecord& kRecord)
{
    const int iItemSlot = MapUiSlotToItemSlot(iSlot);
    return iItemSlot != kNoItemSlot && GetTradeLinks().inventoryItem(iItemSlot, kRecord);
}

void ConnectTradeWindowCalls()
{
    TradeWindowCalls kCalls;
    kCalls.setTradeLists = SetTradeLists;
    kCalls.setTradeAcceptance = SetTradeAcceptance;
    kCalls.setTradePartnerName = SetTradePartnerName;
    kCalls.refreshPlayerMerchant = RefreshPlayerMerchant;
    kCalls.setMarketRows = SetMarketRows;
    kCalls.clearMerchantSelection = ForgetMerchantSelection;
    SetTradeWindowCalls(kCalls);
}
