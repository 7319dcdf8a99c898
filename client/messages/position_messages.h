#pragma once

struct PlayerState;

// The player's position reports.

// Code 169: the full position of the player, with the report tick (0..7)
// and the mode (2 and 3 mark the vertical speed field).
void SendPlayerPosition(const PlayerState* state, int tick, int mode);
// Code 186: the heading and state bytes of the player.
void SendPlayerHeading(const PlayerState* state, int value);
// Every 500 ms in the world: the full report when the player moved, the
// short one when it only turned (or on tick 4), nothing otherwise.
void SendPlayerPositionTick(const PlayerState* state);
