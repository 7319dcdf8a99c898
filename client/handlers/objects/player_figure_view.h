#pragma once

struct PlayerState;

// Passes the player's figure, its size and its idle animation to the
// interface's figure view; nothing without a player object.
void RefreshPlayerFigureState(const PlayerState* state);
