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
// The house stores' lines of a page: "name [money]" with the price and value 5.
void BuildHouseStorePage(int window, int page);
