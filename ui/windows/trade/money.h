#pragma once

#include <cstdint>

// Money is counted in copper; sums are made in 64 bits and then held to the
// range the windows keep.
inline constexpr int64_t kCopperPerSilver = 100;
inline constexpr int64_t kCopperPerGold = 10000;
inline constexpr int64_t kCopperPerPlatinum = 10000000;
inline constexpr int64_t kCopperPerMithril = 1000 * kCopperPerPlatinum;
inline constexpr int32_t kMostMoney = 0x7FFFFFFF;

// value + change held to 0..kMostMoney.
int32_t AddMoney(int32_t iValue, int64_t iChange);

// The four amounts a money selector shows.
struct MoneyParts {
    int32_t platinum = 0;
    int32_t gold = 0;
    int32_t silver = 0;
    int32_t copper = 0;
};
MoneyParts SplitMoney(int32_t iValue);

// The coins of a trade offer, largest first.
enum TradeCoin : int { kMithril = 0, kPlatinum, kGold, kSilver, kCopper, kTradeCoins };

// Adds a dropped amount to the coins of a trade offer. Codes 500-504 name
// the coin (mithril to copper); a thousand platinum or gold become one of
// the next coin up, silver and copper carry their hundreds. False for a code
// that is not a coin.
bool AddDroppedCoins(int32_t (&aiCoins)[kTradeCoins], int iCode, int32_t iAmount);
