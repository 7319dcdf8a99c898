#pragma once

#include "client/session/server_waits.h"

struct PlayerState;

// The log-in sequence: the connect state with the service log-in, the join
// state, and the error screen that tells why a session ended.

// The connect state (3): opens both sockets and logs in. Whether the log-in
// was accepted (1 or 0) when waitFlag is non-zero, else 0.
int ConnectToService(PlayerState* player, int waitFlag);
// The two-phase log-in; 1 when accepted, 0 otherwise with the reason shown.
int ServiceLogin();
// The join state (2): 1 to enter the world, 0 to go back to the front end.
int JoinWorld(PlayerState* player);
// The region a join enters for the region stored in the chosen slot: the
// regions 245-248 and 250-253 are not entered directly but give the realm's
// home region (1, 100 for realm 2, 200 for realm 3).
int JoinRegion(int slotRegion, int realm);
// Shows the lines of a reason (or the given text) until Escape or a quit.
void ShowErrorScreen(int reason, const char* text = nullptr);

// The text of the log-in exchange's refusal (its reason or the key
// exchange's refusal).
const char* LoginRefusalText();
