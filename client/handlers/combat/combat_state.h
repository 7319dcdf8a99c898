#pragma once

#include "client/protocol/server_message.h"

// Handlers of the player's fighting and living state.

// 116: combat mode on or off.
void ApplyCombatMode(const ServerMessage& message);
// 174: an object died.
void ApplyDeath(const ServerMessage& message);
// 137: a player is alive again.
void ApplyPlayerAlive(const ServerMessage& message);
// 173: the player's health values and posture.
void ApplyPlayerHealth(const ServerMessage& message);

// Draws (1) or sheathes (0) the weapons of the player's figure, plays the
// weapon's sound and reports the player's position.
void SetPlayerWeaponsDrawn(int mode);
// The combat music: one of two tracks picked at random, not in region 27;
// stopping fades a combat track out over 2 seconds.
void StartCombatMusic();
void StopCombatMusic();
