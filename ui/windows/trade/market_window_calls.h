#pragma once

// Hands the consignment merchant, money selector and market search and
// results windows to the interface's flat calls; the window registry calls
// it at start-up.
void ConnectMarketWindowCalls();
