#pragma once

// Puts the link globals back to their start: positions, counters, link
// state, cipher, key, sockets' records, the loss state and the mode.
void ResetLinkForTest();
