#pragma once

struct PlayerState;

// The log-in sequence, the server waits and the error screen.

// Connects and logs in; 0 when the service was not reached or refused.
int ConnectToService(PlayerState* player, int showScreens);
// Joins the world with the chosen slot: 1 to enter the world, 0 to go back.
int JoinWorld(PlayerState* player);
// Waits for the session id of the service; false when the wait failed.
bool WaitForSessionId();
// Shows the error screen of a reason number.
void ShowErrorScreen(int reason);
