#pragma once

// Connects the game windows' commands to the client messages, the world's
// position and the player's records.
void ConnectWindowActions();
