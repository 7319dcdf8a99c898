#pragma once

#include <cstdint>

// The trade window's buttons and the changes it reports.
enum TradeButton : int {
    kTradeButtonAccept = 1008,
    kTradeButtonCancel = 1009,
    kTradeButtonClose = 1037,
    kTradeContentsChanged = 1039,
    kTradeButtonAcceptBlocked = 1040,
    kTradeItemNotInBackpack = 1046,
    kTradeButtonRepair = 1048,
    kTradeButtonCombine = 1049,
};

// The trade window's kind.
inline constexpr int kTradeWindowKind = 13;

// Carries out a trade window button: the message to the player and the
// trade request to the service, with the trade as the interface's trade
// calls report it. False for a button that is none of these.
bool ApplyTradeButton(int iButton);
// The trade update: the offered slots (positive ones, the rest 0), the five
// coins and a sixth 0, with the repair and combine switches.
void SendTradeContents();
