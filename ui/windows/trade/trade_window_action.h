#pragma once

struct LastSelection;

// Once a frame: carries out what the trade window reported (its pending
// action) by the trade rules and clears it; the selection is remembered as
// the last one acted on.
void HandleTradeWindowAction();
const LastSelection& GetLastSelection();
// Forgets the last selection when it was a merchant item.
void ForgetMerchantSelection();
