#pragma once

// Puts the service link back to its start: positions, counters, link
// state, cipher, key, sockets' records, the loss state and the mode.
void ResetLinkForTest();
