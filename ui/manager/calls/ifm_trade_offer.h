#pragma once

#include <cstdint>

#include "ui/manager/records/record_layouts.h"

// The interface manager's flat calls for the two sides of the trade window,
// its repair and combine switches and its accept timer.

inline constexpr int kTradeOfferRows = 10;
// Mithril, platinum, gold, silver and copper.
inline constexpr int kTradeOfferCoins = 5;
// The coins as the trade update carries them: the five and a 0.
inline constexpr int kTradeOfferCoinFields = 6;

using TradeItemRecords = std::uint8_t[kTradeOfferRows][kItemRecordSize];

// The partner's side: the records whose name is not empty take their rows,
// the others stay empty; then the partner's coins. Restarts the accept
// timer.
void IFM_SetTradePartnerItems(const TradeItemRecords& records, const std::int32_t (&coins)[kTradeOfferCoins]);
// The player's side: a slot number above 0 fills its row from that interface
// slot, 0 leaves the row empty, a negative number leaves it as the clearing
// left it; then the player's coins.
void IFM_SetTradeOwnItems(const std::int32_t (&slots)[kTradeOfferRows], const std::int32_t (&coins)[kTradeOfferCoins]);
// The player's offered slots above 0 into their rows of the out array (other
// rows keep their value), the five coins and a 0.
void IFM_GetTradeOwnItems(std::int32_t (&slots)[kTradeOfferRows], std::int32_t (&coins)[kTradeOfferCoinFields]);
// The milliseconds left before the accept button takes a press.
int IFM_GetTradeButtonValue();
// The repair (A) and combine (B) switches of the trade.
void IFM_SetPanelValueA(std::int16_t value);
void IFM_SetPanelValueB(std::int16_t value);
int IFM_GetPanelValueA();
int IFM_GetPanelValueB();
