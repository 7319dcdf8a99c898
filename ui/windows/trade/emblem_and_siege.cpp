/*
 * Holds the arithmetic behind the emblem picker and the siege window, as functions that depend on
 * their arguments alone and keep nothing between calls.
 */
#include "ui/windows/trade/emblem_and_siege.h"

#include <algorithm>
#include <cmath>

int StepEmblemValue(int iValue, int iMax, bool bUp)
{
    const int iNext = bUp ? iValue + 1 : iValue - 1;
    // With a maximum of 64, a step down from 0 gives -1 and returns 64, and a step up from 64
    // gives 65 and returns 0.
    if (iNext < 0)
        return iMax;
    return iNext > iMax ? 0 : iNext;
}

int EmblemNumberFor(int iIndex, int iRealm)
{
    constexpr int kFirstBase[3] = {1, 41, 81};
    constexpr int kSecondBase[3] = {124, 174, 149};
    const int iRealmIndex = std::clamp(iRealm, 1, 3) - 1;
    if (iIndex < 0 || iIndex > kEmblemMax + 1)
        iIndex = 0;
    // The numbers lie in two runs per realm, split at index 40: in realm 1, index 39 gives 1 + 39
    // = 40 and index 40 gives 124 + 40 - 40 = 124.
    return iIndex < 40 ? kFirstBase[iRealmIndex] + iIndex : kSecondBase[iRealmIndex] + iIndex - 40;
}

SiegeLayout SiegeLayoutFor(int iKind, bool bModeFlag)
{
    SiegeLayout k;
    k.modeButton = bModeFlag;
    switch (iKind) {
    case 19:
        k.picture = 1;
        k.aimButtons = k.releaseButton = k.ammunitionList = true;
        break;
    case 24:
    case 58:
        k.picture = 1;
        k.aimButtons = k.releaseButton = true;
        break;
    case 38:
    case 39:
        k.picture = 2;
        k.fireLabelId = 1879;
        k.fireLabel = "SWING";
        k.modeButton = iKind == 38 && bModeFlag;
        k.aimButtons = iKind == 38;
        k.releaseButton = k.swingLabels = true;
        break;
    case 57:
        k.picture = 1;
        k.modeButton = false;
        k.aimButtons = k.releaseButton = true;
        break;
    case 59:
        k.picture = 1;
        k.fireLabelId = 1880;
        k.fireLabel = "POUR";
        k.releaseButton = true;
        break;
    // Any other kind keeps the defaults: the picture stays, the label is FIRE and only the mode
    // button can show.
    default:
        break;
    }
    return k;
}

int SiegeSwingPower(float fAimA, float fAimB)
{
    // Aims of 0.5 and 0.25 give 75; aims of 0 and 1.5 give -50, which is raised to 0. The cast
    // drops any fraction.
    return std::max(0, static_cast<int>(100.0f - std::fabs(fAimA - fAimB) * 100.0f));
}
