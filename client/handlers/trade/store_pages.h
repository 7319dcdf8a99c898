#pragma once

#include "client/protocol/server_message.h"

// Both payloads hold at least their 4-byte headers (the message table
// refuses shorter ones).

// Server code 23: one page of a store, shown in the store window of its kind.
void ApplyStorePage(const ServerMessage& message);
// Server code 31: one page of market search results.
void ApplyMarketResults(const ServerMessage& message);

// The store window's lines of a page of the store table, by the store kind.
void BuildMerchantPage(int kind, int page);
// True when the merchant item (page x 30 + entry, 0-149) is in the store
// table and carries no "cannot use" mark (its value 7).
bool CanUseMerchantItem(int item);
// The pages of the store table up to the last one holding an entry; at
// least 1.
int StorePageCount();

// The house stores' lines of a page: "name [money]" with the price and value 5.
void BuildHouseStorePage(int window, int page);
