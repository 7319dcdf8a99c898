/*
 * Does the copper arithmetic of the trade windows: clamped sums, splitting an amount into coins,
 * and carrying dropped coins up to the next larger kind. Sums are widened to 64 bits before
 * clamping, so they cannot wrap in 32.
 */
#include "ui/windows/trade/money.h"

#include <algorithm>

namespace {

constexpr int kFirstCoinCode = 500;

void AddCoin(int32_t& iCoin, int64_t iAmount)
{
    iCoin = static_cast<int32_t>(std::clamp<int64_t>(int64_t{iCoin} + iAmount, 0, kMostMoney));
}

}  // namespace

int32_t AddMoney(int32_t iValue, int64_t iChange)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{iValue} + iChange, 0, kMostMoney));
}

MoneyParts SplitMoney(int32_t iValue)
{
    // A negative amount is shown as nothing. 12345678 splits into 1 platinum, 234 gold, 56 silver
    // and 78 copper.
    const int64_t v = std::max(iValue, 0);
    return MoneyParts{static_cast<int32_t>(v / kCopperPerPlatinum),
                      static_cast<int32_t>(v % kCopperPerPlatinum / kCopperPerGold),
                      static_cast<int32_t>(v % kCopperPerGold / kCopperPerSilver),
                      static_cast<int32_t>(v % kCopperPerSilver)};
}

bool AddDroppedCoins(int32_t (&aiCoins)[kTradeCoins], int iCode, int32_t iAmount)
{
    const int iCoin = iCode - kFirstCoinCode;
    if (iCoin < 0 || iCoin >= kTradeCoins)
        return false;
    switch (iCoin) {
    case kPlatinum:
    case kGold:
        // Only exactly 1000 turns into one larger coin; other amounts are added unchanged.
        if (iAmount == 1000)
            AddCoin(aiCoins[iCoin - 1], 1);
        else
            AddCoin(aiCoins[iCoin], iAmount);
        break;
    case kSilver:
    case kCopper:
        // 250 silver adds 2 gold and 50 silver.
        AddCoin(aiCoins[iCoin - 1], iAmount / 100);
        AddCoin(aiCoins[iCoin], iAmount % 100);
        break;
    default:
        AddCoin(aiCoins[iCoin], iAmount);
        break;
    }
    return true;
}
