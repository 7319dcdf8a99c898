#pragma once

struct PlayerState;

// Defaults of the player's records before the first pass and at world entry.
void ResetPlayerState(PlayerState* player);
// Creates the timed world-effect object once; true when it exists.
bool CreateWorldEffectTimer();
void DestroyWorldEffectTimer();
