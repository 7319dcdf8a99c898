#pragma once

#include <cstdint>

#include "ui/manager/calls/ifm_store.h"

// The interface manager's flat calls for the merchant window, the
// consignment (player) merchant, the money selector and the player market
// search and results windows.

inline constexpr int kConsignmentItems = 100;
inline constexpr int kMarketResultRecords = 20;
inline constexpr int kMoneySelectorLimits = 4;

// The merchant window's values of page 0-4: its title, lines and count of
// pages; false for a page outside 0-4 (only the title changes then) or
// without an interface.
bool IFM_SetMerchantPage(const char* title, const StorePageLines& page, int pageNumber, int pageCount);
// The consignment merchant's items: count records of 252 bytes (at most
// 100 are taken).
void IFM_SetConsignmentItems(const std::uint8_t* records, int count);
// The consignment merchant's chosen slot (A), target slot (B) and chosen
// count (C); -1 without the window.
int IFM_GetPlayerMerchantValueA();
int IFM_GetPlayerMerchantValueB();
int IFM_GetPlayerMerchantValueC();
// The count of the consignment merchant's item record 0-99 (16-bit at
// byte 96); 0 for an entry outside, an empty one, or without the window.
int IFM_GetConsignmentItemCount(int entry);
// 1 while another player's merchant is shown (the buyer's view); 0 without
// the window.
int IFM_GetPlayerMerchantFlag();
// The merchant's money labels: "M: %d", "P: %d", "G: %d", "S: %d", "C: %d".
void IFM_SetPlayerMerchantMoney(int mithril, int platinum, int gold, int silver, int copper);
// The money selector's amount back to 0.
void IFM_ResetMoneySelector();
// The money selector's amount in copper; 0 without the window.
int IFM_GetMoneySelectorValue();
void IFM_SetMoneySelectorLimits(int a, int b, int c, int d);
// The money selector's amount as the market search's lowest (A) or highest
// (B) price; returns the amount.
int IFM_SetMarketPriceA();
int IFM_SetMarketPriceB();
// A cell of the market search window, as a click on it.
void IFM_MarketSearchCommand(int value);
// Up to 20 result records of 252 bytes and the page and last page for the
// market results window.
void IFM_SetMarketResults(int count, const std::uint8_t* records, int valueA, int valueB);

// The windows behind the calls, handed over by the windows' owner at
// start-up; a call without its window does nothing.
struct MarketWindowCalls {
    void (*consignmentItems)(const std::uint8_t* records, int count) = nullptr;
    // The chosen slot, target slot, chosen count and buyer flag; false
    // without the window.
    bool (*merchantValues)(int (&values)[4]) = nullptr;
    // The count of a consignment item record; 0 for none.
    int (*consignmentCount)(int entry) = nullptr;
    void (*merchantMoney)(const int (&coins)[5]) = nullptr;
    // False without the money selector.
    bool (*selectorValue)(int& value) = nullptr;
    void (*resetSelector)() = nullptr;
    void (*selectorLimits)(const int (&limits)[kMoneySelectorLimits]) = nullptr;
    // Field 0 is the lowest price, 1 the highest.
    void (*searchPrice)(int field, int value) = nullptr;
    void (*searchCommand)(int value) = nullptr;
    void (*marketResults)(const std::uint8_t* records, int count, int valueA, int valueB) = nullptr;
};
void SetMarketWindowCalls(const MarketWindowCalls& calls);
