/*
 * Forwards the merchant, consignment, money selector and market calls to the windows through a
 * table of function pointers. SetMarketWindowCalls fills that table, and until a pointer is set
 * its call does nothing or returns a fallback value. The merchant page is the exception: it is
 * written to the interface's data store. Forwarding also needs a current interface manager.
 */
#include "ui/manager/calls/ifm_market.h"

#include <algorithm>

#include "ui/manager/calls/ifm_trade.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"

// The flat calls of the merchant, consignment, money selector and market
// windows.

namespace {

MarketWindowCalls gWindows;

// These index the array that the merchantValues hook fills, so their order must match the order in
// which it writes.
enum MerchantValue : int { kChosenSlot = 0, kTargetSlot, kChosenCount, kBuyerFlag };
enum PriceField : int { kLowestPrice = 0, kHighestPrice = 1 };

bool HasInterface() { return InterfaceManager::Current() != nullptr; }

// The caller picks the fallback: -1 for the slots and the count, where 0 could be a real value,
// and 0 for the flag.
int MerchantValueOf(MerchantValue which, int missing) {
    int values[4] = {};
    if (!HasInterface() || gWindows.merchantValues == nullptr || !gWindows.merchantValues(values)) return missing;
    return values[which];
}

// Without a selector the amount reads as 0, and that 0 is still passed on as the price. The amount
// is returned even if no search window takes it.
int SetMarketPrice(PriceField field) {
    const int value = IFM_GetMoneySelectorValue();
    if (HasInterface() && gWindows.searchPrice != nullptr) gWindows.searchPrice(field, value);
    return value;
}

}  // namespace

void SetMarketWindowCalls(const MarketWindowCalls& calls) { gWindows = calls; }

bool IFM_SetMerchantPage(const char* title, const StorePageLines& page, int pageNumber, int pageCount) {
    InterfaceDataStore* store = CurrentDataStore();
    return store != nullptr && WriteMerchantPage(*store, title, page, pageNumber, pageCount);
}

void IFM_SetConsignmentItems(const std::uint8_t* records, int count) {
    if (HasInterface() && gWindows.consignmentItems != nullptr)
        gWindows.consignmentItems(records, std::clamp(count, 0, kConsignmentItems));
}

int IFM_GetPlayerMerchantValueA() { return MerchantValueOf(kChosenSlot, -1); }
int IFM_GetPlayerMerchantValueB() { return MerchantValueOf(kTargetSlot, -1); }
int IFM_GetPlayerMerchantValueC() { return MerchantValueOf(kChosenCount, -1); }
int IFM_GetPlayerMerchantFlag() { return MerchantValueOf(kBuyerFlag, 0); }

int IFM_GetConsignmentItemCount(int entry) {
    // The entry is checked here, so the hook only sees 0 to 99.
    if (!HasInterface() || gWindows.consignmentCount == nullptr || entry < 0 || entry >= kConsignmentItems) return 0;
    return gWindows.consignmentCount(entry);
}

void IFM_SetPlayerMerchantMoney(int mithril, int platinum, int gold, int silver, int copper) {
    if (HasInterface() && gWindows.merchantMoney != nullptr)
        gWindows.merchantMoney({mithril, platinum, gold, silver, copper});
}

void IFM_ResetMoneySelector() {
    if (HasInterface() && gWindows.resetSelector != nullptr) gWindows.resetSelector();
}

int IFM_GetMoneySelectorValue() {
    int value = 0;
    if (HasInterface() && gWindows.selectorValue != nullptr && gWindows.selectorValue(value)) return value;
    return 0;
}

void IFM_SetMoneySelectorLimits(int a, int b, int c, int d) {
    if (HasInterface() && gWindows.selectorLimits != nullptr) gWindows.selectorLimits({a, b, c, d});
}

int IFM_SetMarketPriceA() { return SetMarketPrice(kLowestPrice); }
int IFM_SetMarketPriceB() { return SetMarketPrice(kHighestPrice); }

void IFM_MarketSearchCommand(int value) {
    if (HasInterface() && gWindows.searchCommand != nullptr) gWindows.searchCommand(value);
}

void IFM_SetMarketResults(int count, const std::uint8_t* records, int valueA, int valueB) {
    if (!HasInterface() || gWindows.marketResults == nullptr) return;
    // Null records force the count to 0, but the hook still runs and receives both page values.
    gWindows.marketResults(records, records != nullptr ? std::clamp(count, 0, kMarketResultRecords) : 0, valueA,
                           valueB);
}
