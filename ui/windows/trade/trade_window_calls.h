#pragma once

struct TradeItemRecord;

// Hands the trade, player merchant and market results windows to the
// interface's flat calls; the window registry calls it at start-up.
void ConnectTradeWindowCalls();

// The own offer's rows by interface slot (backpack slots 40-79 and the
// interface's slots below 30) from the inventory link; false for an empty
// or unknown slot.
bool LookUpTradeSlot(int iSlot, TradeItemRecord& kRecord);
